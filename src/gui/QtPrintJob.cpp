#include "gui/QtPrintJob.h"

#include <zlib.h>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <atomic>
#include <new>

namespace {
std::atomic<int> openJobs{0};
std::atomic<int> deflateMemoryFailures{0};
}  // namespace

// Qt's PDF writer, which also feeds the CUPS queues, compresses each page with zlib at the
// default level 6 and has no setting for it.  A graph page with 21 series of 10,000 marked
// rows holds about 10 MB of drawing operators: level 6 spends well over half a second on
// them, level 1 a fifth of that for a file about 40% larger.  So while a print job is open,
// streams started at the default level start at level 1.  The dynamic linker finds this
// definition before zlib's own; deflateInit_ is zlib's deflateInit2_ with the defaults
// below, and any other level asked for is kept.
//
// A stream that cannot start for want of memory is counted: the PDF writer only warns then,
// and leaves the page's content out of the file.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int streamSize) {
  if (level == Z_DEFAULT_COMPRESSION && openJobs.load() > 0) level = Z_BEST_SPEED;
  constexpr int kDefaultMemLevel = 8;
  const int rc =
      deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, kDefaultMemLevel, Z_DEFAULT_STRATEGY, version, streamSize);
  if (rc == Z_MEM_ERROR) ++deflateMemoryFailures;
  return rc;
}

int DeflateMemoryFailures() { return deflateMemoryFailures.load(); }

QtPrintJob::QtPrintJob(QPagedPaintDevice& device, QPrinter* printer) : device_(device), printer_(printer) {
  ++openJobs;
}

// A job not ended is given up: a printer drops what it spooled.
QtPrintJob::~QtPrintJob() {
  if (painter_.isActive()) {
    canvas_.reset();
    if (printer_) printer_->abort();
    AbandonPainting(painter_);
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
  deflateFailuresAtBegin_ = DeflateMemoryFailures();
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
  const bool ended = EndPainting(painter_);
  if (DeflateMemoryFailures() != deflateFailuresAtBegin_) throw std::bad_alloc();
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
