#include "gui/QtPrintJob.h"

#include <QMessageLogContext>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QString>
#include <atomic>
#include <mutex>
#include <new>

namespace {
// Qt's PDF writer compresses every stream with zlib.  When a stream cannot be compressed (zlib
// is short of memory: deflateInit, deflate or compress fails) or its page cannot be read back
// from the writer's buffer, the writer leaves the content out, so the page comes out empty,
// and says so only in a warning that starts with this text.
constexpr char kLostStream[] = "QPdfStream::writeCompressed: Error in ";
constexpr char kReadFailed[] = "read()";

std::mutex watchMutex;
int watchers = 0;
std::atomic<QtMessageHandler> previousHandler{nullptr};
std::atomic<int> streamsShortOfMemory{0}, streamsUnread{0};

// Counts the writer's warnings and passes every message on to the handler it replaced.
void WatchingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String(kLostStream))) {
    if (message.mid(sizeof kLostStream - 1).startsWith(QLatin1String(kReadFailed)))
      ++streamsUnread;
    else
      ++streamsShortOfMemory;
  }
  if (QtMessageHandler next = previousHandler.load()) next(type, context, message);
}
}  // namespace

PdfWriterWatch::PdfWriterWatch() {
  std::lock_guard lock(watchMutex);
  if (watchers++ == 0) previousHandler = qInstallMessageHandler(WatchingHandler);
  shortAtStart_ = streamsShortOfMemory.load();
  unreadAtStart_ = streamsUnread.load();
}

PdfWriterWatch::~PdfWriterWatch() {
  std::lock_guard lock(watchMutex);
  if (--watchers == 0) qInstallMessageHandler(previousHandler.exchange(nullptr));
}

bool PdfWriterWatch::ShortOfMemory() const { return streamsShortOfMemory.load() != shortAtStart_; }
bool PdfWriterWatch::StreamUnread() const { return streamsUnread.load() != unreadAtStart_; }

QtPrintJob::QtPrintJob(QPagedPaintDevice& device, QPrinter* printer, VectorMarks* marks)
    : device_(device), printer_(printer), marks_(marks) {}

// A job not ended is given up: a printer drops what it spooled.
QtPrintJob::~QtPrintJob() {
  if (painter_.isActive()) {
    canvas_.reset();
    if (printer_) printer_->abort();
    AbandonPainting(painter_);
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
  canvas_ = std::make_unique<QtCanvas>(painter_, device_.logicalDpiY(), marks_);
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
  if (watch_.ShortOfMemory()) throw std::bad_alloc();
  if (!ended || failed_ || PrinterFailed() || watch_.StreamUnread()) {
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
