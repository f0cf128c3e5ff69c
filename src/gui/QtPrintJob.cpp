#include "gui/QtPrintJob.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <atomic>
#include <zlib.h>

namespace {
std::atomic<int> openJobs{0};
}  // namespace

// Qt's PDF writer, which also feeds the CUPS queues, compresses each page with zlib at the
// default level 6 and has no setting for it.  A graph page with 21 series of 10,000 marked
// rows holds about 10 MB of drawing operators: level 6 spends well over half a second on
// them, level 1 a fifth of that for a file about 40% larger.  So while a print job is open,
// streams started at the default level start at level 1.  The dynamic linker finds this
// definition before zlib's own; deflateInit_ is zlib's deflateInit2_ with the defaults
// below, and any other level asked for is kept.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int streamSize) {
  if (level == Z_DEFAULT_COMPRESSION && openJobs.load() > 0) level = Z_BEST_SPEED;
  constexpr int kDefaultMemLevel = 8;
  return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, kDefaultMemLevel, Z_DEFAULT_STRATEGY, version, streamSize);
}

QtPrintJob::QtPrintJob(QPagedPaintDevice& device, QPrinter* printer) : device_(device), printer_(printer) {
  ++openJobs;
}

QtPrintJob::~QtPrintJob() {
  if (painter_.isActive()) {
    canvas_.reset();
    painter_.end();
  }
  --openJobs;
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
