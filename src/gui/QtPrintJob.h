// A print job on a Qt paged device: a QPrinter (a CUPS queue or "Print to file") or a
// QPdfWriter, at the program's print resolution.
#pragma once
#include <QPainter>
#include <memory>
#include <string>

#include "graph/PrintJob.h"
#include "gui/QtCanvas.h"

class QPagedPaintDevice;
class QPrinter;

// While alive, watches Qt's PDF writers (export, print to file and the CUPS queues alike) for
// a stream they could not compress for want of memory, or could not read back from their own
// buffer: the writer then leaves the stream's content out of the file and only warns.
// Watches are scoped and may nest.
class PdfWriterWatch {
public:
  PdfWriterWatch();
  ~PdfWriterWatch();
  PdfWriterWatch(const PdfWriterWatch&) = delete;
  PdfWriterWatch& operator=(const PdfWriterWatch&) = delete;
  // Whether a PDF writer left content out since the watch began, for want of memory or
  // because it could not read it back.
  bool ShortOfMemory() const;
  bool StreamUnread() const;

private:
  int shortAtStart_ = 0, unreadAtStart_ = 0;
};

class QtPrintJob : public PrintJob {
public:
  // printer, when given, is the device as a QPrinter (for its colour mode and error state);
  // marks, when given, takes the series' marks for the file the device writes.
  QtPrintJob(QPagedPaintDevice& device, QPrinter* printer, VectorMarks* marks = nullptr);
  ~QtPrintJob() override;

  // Starts the job on its first page; false with a reason when the device cannot be drawn on.
  bool Begin(std::string& error);
  // Ends the job; false with a reason when the printer reported an error on the way.  Throws
  // std::bad_alloc when memory ran out for the pages (the job is then given up).
  bool End(std::string& error);
  // Gives the job up: a printer drops what it spooled so far.
  void Abort();

  Canvas& Page() override { return *canvas_; }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool Landscape() const override { return landscape_; }
  bool Color() const override { return color_; }
  int32_t PageNumber() const override { return page_; }
  bool NewPage() override;

private:
  bool PrinterFailed() const;
  QPagedPaintDevice& device_;
  QPrinter* printer_;
  VectorMarks* marks_;
  PdfWriterWatch watch_;
  QPainter painter_;
  std::unique_ptr<QtCanvas> canvas_;
  int32_t width_ = 0, height_ = 0, page_ = 0;
  bool landscape_ = false, color_ = true, failed_ = false;
};

// Sets a device up for printing: the program's resolution, and for a PDF file the whole
// sheet as the printable area (a PDF has no unprintable border).
void PreparePrinter(QPrinter& printer);
