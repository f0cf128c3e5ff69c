#include "gui/GraphExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <new>

#include "base/AtomicFile.h"
#include "base/PathText.h"
#include "graph/GraphDraw.h"
#include "gui/QtCanvas.h"
#include "gui/QtPrintJob.h"
#include "gui/RasterCanvas.h"
#include "session/Session.h"

namespace {
constexpr int kMaxSide = 16384;

}  // namespace

void SetUpSvg(QSvgGenerator& svg, QIODevice& out, int width, int height) {
  svg.setOutputDevice(&out);
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  svg.setResolution(96);
}

void SetUpPdf(QPdfWriter& pdf, int width, int height) {
  pdf.setResolution(96);
  pdf.setPageSize(QPageSize(QSizeF(width / 96.0, height / 96.0), QPageSize::Inch, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

namespace {
// marks null: Qt draws the series too.
void Draw(Session& session, QPainter& p, int width, int height, VectorMarks* marks) {
  p.fillRect(0, 0, width, height, Qt::black);
  QtCanvas canvas(p, 96, marks);
  session.DrawGraphOn(canvas, session.ScreenTarget(width, height));
}

bool EncodeImage(const QImage& image, const char* format, QByteArray& out, std::string& error) {
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  QImageWriter writer(&buf, format);
  if (!writer.write(image)) {
    error = "Cannot encode the picture: " + writer.errorString().toStdString();
    return false;
  }
  return true;
}
// The SVG or PDF file of the graph in bytes.  With marks, the series' marks are written in
// the file's short form (see VectorMarks); false with *unlaidOut set when Qt's writer laid the
// file out otherwise than VectorMarks expects: then the caller draws again without marks.
bool VectorFile(Session& session, const std::string& outPath, const std::string& ext, int width, int height,
                VectorMarks* marks, QByteArray& bytes, bool& unlaidOut, std::string& error) {
  unlaidOut = false;
  bytes.clear();
  if (ext == ".svg") {
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    SetUpSvg(svg, buf, width, height);
    svg.setTitle("Zorbel Graphics");
    QPainter p;
    if (!p.begin(&svg)) {
      error = "Cannot draw the SVG picture";
      return false;
    }
    PaintingGuard guard(p);
    Draw(session, p, width, height, marks);
    EndPainting(p);
    // What the drawing put into the picture is checked: an ill-formed file is never written.
    // (The series' marks, put in after, are numbers and colours only.)
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) {
      error =
          "Cannot write " + outPath + ": the SVG picture is not well-formed (" + xml.errorString().toStdString() + ")";
      return false;
    }
  } else {
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buf);
    const PdfWriterWatch watch;
    SetUpPdf(pdf, width, height);
    pdf.setCreator("Zorbel Graphics");
    QPainter p;
    if (!p.begin(&pdf)) {
      error = "Cannot draw the PDF page";
      return false;
    }
    PaintingGuard guard(p);
    Draw(session, p, width, height, marks);
    EndPainting(p);
    if (watch.ShortOfMemory()) throw std::bad_alloc();
    if (watch.StreamUnread()) {
      error = "Cannot write " + outPath + ": the PDF page could not be put together";
      return false;
    }
  }
  if (marks && !marks->Finish(bytes)) {
    unlaidOut = true;
    return false;
  }
  return true;
}
}  // namespace

bool ExportGraph(Session& session, const std::string& outPath, int width, int height, std::string& error) {
  const std::string ext = LowerExtension(outPath);
  if (ext != ".png" && ext != ".bmp" && ext != ".svg" && ext != ".pdf") {
    error = "Cannot export to " + outPath + ": the name must end in .png, .bmp, .svg or .pdf";
    return false;
  }
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    error = "The picture size " + std::to_string(width) + " x " + std::to_string(height) +
            " is outside 1 x 1 .. 16384 x 16384";
    return false;
  }
  QByteArray bytes;
  if (ext == ".png" || ext == ".bmp") {
    QImage image = NewRasterImage(width, height);
    if (image.isNull()) throw std::bad_alloc();  // a null image when memory is short
    image.fill(Qt::black);
    {
      RasterCanvas canvas(image, 96);
      session.DrawGraphOn(canvas, session.ScreenTarget(width, height));
    }
    if (!EncodeImage(image, ext == ".png" ? "PNG" : "BMP", bytes, error)) return false;
  } else {
    VectorMarks marks(ext == ".svg" ? VectorMarks::Format::Svg : VectorMarks::Format::Pdf);
    bool unlaidOut = false;
    if (!VectorFile(session, outPath, ext, width, height, &marks, bytes, unlaidOut, error)) {
      if (!unlaidOut) return false;
      // A Qt whose writer lays files out otherwise: its own drawing, slower but the same.
      if (!VectorFile(session, outPath, ext, width, height, nullptr, bytes, unlaidOut, error)) return false;
    }
  }
  return WriteFileBytes(outPath, bytes, error);
}

bool WriteFileBytes(const std::string& path, const QByteArray& bytes, std::string& error) {
  std::string why;
  if (WriteFileAtomically(path, std::string(bytes.constData(), static_cast<size_t>(bytes.size())), why)) return true;
  error = "Cannot write " + path + ": " + why;
  return false;
}

bool SaveImageFile(const QImage& image, const std::string& path, std::string& error) {
  QByteArray bytes;
  if (!EncodeImage(image, LowerExtension(path) == ".png" ? "PNG" : "BMP", bytes, error)) return false;
  return WriteFileBytes(path, bytes, error);
}
