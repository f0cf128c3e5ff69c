#include "gui/QtPrintJob.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>

QtPrintJob::QtPrintJob(QPagedPaintDevice& device, QPrinter* printer) : device_(device), printer_(printer) {}

QtPrintJob::~QtPrintJob() {
  if (painter_.isActive()) {
    canvas_.reset();
    painter_.end();
  }
}

bool QtPrintJob::PrinterFailed() const {
  return printer_ && (printer_->printerState() == QPrinter::Error || printer_->printerState() == QPrinter::Aborted);
}

bool QtPrintJob::Begin(std::string& error) {
  if (!painter_.begin(&device_)) {
    if (printer_ && !printer_->outputFileName().isEmpty())
      error = "Cannot print to " + printer_->outputFileName().toStdString() + ": the file cannot be written.";
    else if (printer_)
      error = "Cannot print on " + printer_->printerName().toStdString() + ": the printer cannot be started.";
    else
      error = "The page cannot be drawn.";
    return false;
  }
  width_ = device_.width();
  height_ = device_.height();
  landscape_ = device_.pageLayout().orientation() == QPageLayout::Landscape;
  color_ = !printer_ || printer_->colorMode() == QPrinter::Color;
  page_ = 1;
  canvas_ = std::make_unique<QtCanvas>(painter_, device_.logicalDpiY());
  return true;
}

bool QtPrintJob::NewPage() {
  if (failed_) return false;
  canvas_->Flush();
  if (!device_.newPage() || PrinterFailed()) {
    failed_ = true;
    return false;
  }
  ++page_;
  return true;
}

bool QtPrintJob::End(std::string& error) {
  if (canvas_) canvas_->Flush();
  canvas_.reset();
  const bool ended = !painter_.isActive() || painter_.end();
  if (!ended || failed_ || PrinterFailed()) {
    error = printer_ && !printer_->outputFileName().isEmpty()
                ? "Printing to " + printer_->outputFileName().toStdString() + " failed; the job was ended."
                : "The printer reported an error; the job was ended.";
    return false;
  }
  return true;
}

void QtPrintJob::Abort() {
  failed_ = true;
  if (printer_) printer_->abort();
}

void PreparePrinter(QPrinter& printer) {
  printer.setResolution(kPrintDpi);
  printer.setFullPage(printer.outputFormat() == QPrinter::PdfFormat);
}
