// The print commands of the windows: the graph page, the data report and text, each after
// the print dialog, on the printer they are given (the main window's); and the printer
// set-up dialog.
#pragma once
#include <functional>
#include <string>
#include <vector>

class GraphWindow;
class QPagedPaintDevice;
class QPrinter;
class QtPrintJob;
class VectorMarks;
struct Session;

// What a print job prints: true when done; cancelled set when the user gave it up.
using PrintJobBody = std::function<bool(QtPrintJob& job, bool& cancelled)>;
// Runs body on a print job on device (printer, when given, is the device as a QPrinter).
// False with the reason in error when the job cannot start, fails on the way, or runs out of
// memory ("Not enough memory to print; the job was ended."): the job is then given up and
// nothing else is touched.  A job the body cancelled prints nothing and is no failure.  marks,
// when given, takes the series' marks for the file the device writes (see VectorMarks).
bool RunPrintJob(QPagedPaintDevice& device, QPrinter* printer, const PrintJobBody& body, std::string& error,
                 VectorMarks* marks = nullptr);

// "&Print Graph": the print dialog, then the graph on one page.  A graph window narrower or
// lower than 100 pixels is enlarged to 100 first.
void PrintGraphCommand(Session& session, GraphWindow* window, QPrinter& printer);
// "Print &Data": the print dialog, then the report of every series, with the page being
// printed shown (and a Cancel button) while a long report runs.
void PrintDataCommand(const Session& session, QPrinter& printer);
// "&Print Text": the print dialog, then the lines inside TextPrintArea of the printer.
void PrintTextCommand(const std::vector<std::string>& lines, QPrinter& printer);
// Where printed text goes on a page of the printer, in device units from the device's
// origin: inside the page set-up's margins, each at least 10 mm, measured from the sheet's
// edges, whether the device draws on the whole sheet (a PDF file) or only on its printable
// part.
struct PageArea;
PageArea TextPrintArea(const QPrinter& printer);
// "P&rint Setup...": the page set-up dialog on printer.
void PrintSetupCommand(QPrinter& printer);

// Writes the printed graph page (report unset) or the data report (report set) as a PDF file
// at the print resolution: A4 or Letter, portrait or landscape, the whole sheet printable.
// The file is written as the exports write theirs (WriteFileBytes): replaced only once
// complete, keeping its owner and mode.  False with a reason in error.
struct PdfPrintOptions {
  bool letter = false;
  bool landscape = false;
};
bool PrintToPdf(Session& session, const std::string& path, bool report, const PdfPrintOptions& options,
                std::string& error);
