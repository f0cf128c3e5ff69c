// The graph as files: the batch export and the bitmap writer of Save Bitmap.
#pragma once
#include <string>

class QByteArray;
class QIODevice;
class QImage;
class QPdfWriter;
class QSvgGenerator;
struct Session;

// Sets a writer up for a picture of width x height pixels at 96 per inch, as the exports make
// them: the SVG generator writing to out with that size and view box, the PDF writer one page
// of that size without margins.
void SetUpSvg(QSvgGenerator& svg, QIODevice& out, int width, int height);
void SetUpPdf(QPdfWriter& pdf, int width, int height);

// Draws the graph as the graph window does (so the settings a drawing adjusts are adjusted
// and every series is prepared) and writes it to outPath, the format chosen by the
// extension, in any letter case: .png, .bmp, .svg or .pdf.
//
// width x height is the size of the picture, and it is the drawing's own W x H: the graph
// fills exactly that area (no window frame or menu bars are subtracted), and the file is
// exactly width x height pixels (SVG: that size and view box; PDF: one page of that size at
// 96 pixels per inch).  Both must lie in 1..16384.  The screen-size class is the session's
// ScreenClass (the batch commands set the desktop class).  LastLayout, GraphWidth and GraphHeight
// describe the graph window and are left alone.
//
// Returns false with a message in error for an unknown extension, a bad size, or a file that
// cannot be written; an existing file is replaced only once the new one is complete.
bool ExportGraph(Session& session, const std::string& outPath, int width, int height, std::string& error);

// Writes bytes to path with the program's safe write (AtomicFile): the old file is replaced
// only once the new one is complete and keeps its owner and mode.  False with "Cannot write
// <path>: <reason>" in error.
bool WriteFileBytes(const std::string& path, const QByteArray& bytes, std::string& error);

// Writes an image as a Windows bitmap, or as PNG when path ends in ".png" (any case).  The
// old file, if any, is replaced only once the new one is complete.
bool SaveImageFile(const QImage& image, const std::string& path, std::string& error);
