#include "gui/Printing.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>
#include <cmath>
#include <functional>
#include <new>

#include "base/Platform.h"
#include "graph/DataReport.h"
#include "gui/GraphExport.h"
#include "gui/GraphWindow.h"
#include "gui/QtPrintJob.h"
#include "gui/VectorMarks.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/ModalDialogs.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

bool RunPrintJob(QPagedPaintDevice& device, QPrinter* printer, const PrintJobBody& body, std::string& error,
                 VectorMarks* marks) {
  error.clear();
  try {
    QtPrintJob job(device, printer, marks);
    if (!job.Begin(error)) return false;
    bool cancelled = false;
    const bool done = body(job, cancelled);
    if (cancelled) {
      job.Abort();
      job.End(error);
      error.clear();
      return true;
    }
    if (!job.End(error) || !done) {
      if (error.empty()) error = "The page cannot be drawn.";
      return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    error = "Not enough memory to print; the job was ended.";
    return false;
  }
}

namespace {
// A print or page set-up dialog, run through the platform (which a test answers).
int RunPrinterDialog(QDialog& dialog, const char* name) {
  dialog.setObjectName(name);
  SetHelpTopic(&dialog, HelpTopic::Printing);
  return RunModal(dialog);
}

// The print dialog, then body on a job on printer; what fails is reported.
void PrintWithDialog(QPrinter& printer, const PrintJobBody& body) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  if (RunPrinterDialog(dialog, "printDialog") != QDialog::Accepted) return;
  PreparePrinter(printer);
  std::string error;
  if (!RunPrintJob(printer, &printer, body, error)) Plat().MessageBox(error, MsgType::Error, MbOK);
}

// A guess of the report's pages for the progress bar: every row a line, every series a few.
int EstimatedReportPages(const QtPrintJob& job, const SeriesList& series) {
  const int64_t perPage = std::max<int64_t>(1, ReportLastLine(job.Height(), job.Landscape()) - kReportFirstLine - 4);
  int64_t lines = 6;
  for (const SeriesRecord* s : series) lines += s->RowCount + 14;
  return static_cast<int>(std::min<int64_t>(1000000, lines / perPage + 1));
}
}  // namespace

void PrintGraphCommand(Session& session, GraphWindow* window, QPrinter& printer) {
  PrintWithDialog(printer, [&session, window](QtPrintJob& job, bool&) {
    if (window) window->EnsureOuterSize(100, 100);
    session.DrawGraphOn(job.Page(), PageTarget(job, session.Prefs.PrinterStyle, session.Prefs.BarWidth));
    return true;
  });
}

void PrintDataCommand(const Session& session, QPrinter& printer) {
  OrderAllRows(session.Doc.Series);
  PrintWithDialog(printer, [&session](QtPrintJob& job, bool& cancelled) {
    QProgressDialog progress("Printing the data report...", "Cancel", 0, EstimatedReportPages(job, session.Doc.Series));
    progress.setWindowTitle("Print Data");
    SetHelpTopic(&progress, HelpTopic::Printing);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(1000);
    const bool done = PrintDataReport(job, {session.Doc.Graph.MainTitle, session.Doc.GraphFileName, session.Doc.Series},
                                      [&](int32_t page) {
                                        if (page > progress.maximum()) progress.setMaximum(page);
                                        progress.setLabelText(QString("Printing page %1...").arg(page));
                                        progress.setValue(page);
                                        QApplication::processEvents();
                                        cancelled = progress.wasCanceled();
                                        return !cancelled;
                                      });
    return done;
  });
}

void PrintTextCommand(const std::vector<std::string>& lines, QPrinter& printer) {
  PrintWithDialog(printer, [&lines, &printer](QtPrintJob& job, bool&) {
    return PrintTextLines(job, lines, TextPrintArea(printer));
  });
}

PageArea TextPrintArea(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const int dpi = printer.resolution();
  // The set-up's margins in device units, as the printer rounds them; 10 mm at 300 dpi is
  // 10 / 25.4 x 300 = 118 units.
  const QMargins set = layout.marginsPixels(dpi);
  const int least = static_cast<int>(std::lround(10 * dpi / 25.4));
  const QRect sheet = layout.fullRectPixels(dpi);
  QRect text = sheet.adjusted(std::max(set.left(), least), std::max(set.top(), least), -std::max(set.right(), least),
                              -std::max(set.bottom(), least));
  // Drawing only on the printable part, the device's origin lies at its corner, which is the
  // set-up's margins in from the sheet's.
  if (!printer.fullPage()) text.translate(-layout.paintRectPixels(dpi).topLeft());
  return {text.left(), text.top(), text.right() + 1, text.bottom() + 1};
}

void PrintSetupCommand(QPrinter& printer) {
  QPageSetupDialog dialog(&printer, QApplication::activeWindow());
  RunPrinterDialog(dialog, "pageSetupDialog");
}

// The pages are made in memory and written with the safe write of the other files, so the
// PDF file is refused, replaced or kept exactly as an exported picture would be.
bool PrintToPdf(Session& session, const std::string& path, bool report, const PdfPrintOptions& options,
                std::string& error) {
  QByteArray bytes;
  // marks null: Qt draws the series too.
  auto print = [&](VectorMarks* marks) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("Zorbel Graphics");
    pdf.setTitle(report ? "Data report" : "Graph");
    pdf.setResolution(kPrintDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(options.letter ? QPageSize::Letter : QPageSize::A4),
                                  options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    return RunPrintJob(
        pdf, nullptr,
        [&](QtPrintJob& job, bool&) {
          OrderAllRows(session.Doc.Series);
          if (report)
            return PrintDataReport(job, {session.Doc.Graph.MainTitle, session.Doc.GraphFileName, session.Doc.Series});
          session.DrawGraphOn(job.Page(), PageTarget(job, session.Prefs.PrinterStyle, session.Prefs.BarWidth));
          return true;
        },
        error, marks);
  };
  VectorMarks marks(VectorMarks::Format::Pdf);
  if (!print(&marks)) return false;
  // A Qt whose writer lays files out otherwise than VectorMarks expects: its own drawing,
  // slower but the same.
  if (!marks.Finish(bytes) && !print(nullptr)) return false;
  return WriteFileBytes(path, bytes, error);
}
