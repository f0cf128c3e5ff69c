/*
 * Carries out the title, legend, log-scale, printer-colour and graph-type dialog choices on the
 * series and settings. ApplyAutoLabel rewrites every series title and reports what the edit shows.
 * The item mappings convert radio positions both ways. ChooseGraphType may call back into a fit
 * dialog and then reads the series' fit again.
 */
#include "graph/TitleOps.h"

#include "base/NumberText.h"
#include "base/TextRules.h"

bool EndsWithSeriesNumber(std::string_view text, int32_t n) {
  // n = 7 gives "#7": "Run #7" matches, while "Run #17" compares "17" with "#7" and does not.
  const std::string tail = "#" + std::to_string(n);
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

AutoLabelResult ApplyAutoLabel(AutoLabel kind, std::string_view typed, int32_t current, const SeriesList& series) {
  AutoLabelResult r;
  std::string t = StripControlChars(typed);
  switch (kind) {
    case AutoLabel::SeriesNumbered:
      // This button ignores the typed text, so it is never refused.
      for (SeriesRecord* s : series) s->SeriesTitle = "Series #" + std::to_string(s->SeriesNumber);
      r.editText = "Series #" + std::to_string(current);
      return r;
    case AutoLabel::Clear:
      for (SeriesRecord* s : series) s->SeriesTitle.clear();
      return r;
    case AutoLabel::TextNumbered:
    case AutoLabel::TextOnly: break;
  }
  // The checks use the stripped text, but a refusal hands back the text exactly as typed.
  if (t.empty() || EndsWithSeriesNumber(t, current)) {
    r.refused = true;
    r.editText = std::string(typed);
    return r;
  }
  if (kind == AutoLabel::TextNumbered) {
    // "Run" for current series 3 becomes "Run #3", and series 12 gets "Run #12".
    t += " #";
    for (SeriesRecord* s : series) s->SeriesTitle = t + std::to_string(s->SeriesNumber);
    r.editText = t + std::to_string(current);
  } else {
    for (SeriesRecord* s : series) s->SeriesTitle = t;
    r.editText = std::string(typed);
  }
  return r;
}

long double FloatPosition(std::string_view text) {
  int errorPos = 0;
  const long double v = ParseNumber(text, errorPos);
  // Any parse error position other than 0 gives 0, not a partial value.
  return errorPos == 0 ? v : 0;
}

int32_t LogBoxItem(bool logX, bool logY) {
  if (logX && logY) return 2;
  if (logX) return 0;
  if (logY) return 1;
  return 3;
}

void LogFromItem(int32_t item, bool& logX, bool& logY) {
  logX = item == 0 || item == 2;
  logY = item == 1 || item == 2;
}

PrintColor PrintColorOfItem(int32_t item) {
  static constexpr PrintColor kColors[5] = {PrintColor::Default, PrintColor::Black, PrintColor::Red, PrintColor::Green,
                                            PrintColor::Blue};
  return item >= 0 && item < 5 ? kColors[item] : PrintColor::Default;
}

int32_t PrintColorItem(PrintColor color) {
  switch (color) {
    case PrintColor::Black: return 1;
    case PrintColor::Red: return 2;
    case PrintColor::Green: return 3;
    case PrintColor::Blue: return 4;
    default: return 0;
  }
}

int32_t ChooseGraphType(SeriesRecord& s, int32_t item, const DocumentObserver& views,
                        const std::function<void()>& showFitDialog) {
  // An item outside 0..6 changes nothing and reports the series' current item.
  if (item < 0 || item > 6) return static_cast<int32_t>(s.GraphType) - 1;
  s.GraphType = static_cast<GraphType>(item + 1);
  if (IsFitType(s.GraphType) && s.Fit.FitType == FitType::None) {
    views.Report({BeepNotice()});
    if (showFitDialog) showFitDialog();
    // The dialog may have set a fit, so the check is made again before falling back.
    if (s.Fit.FitType == FitType::None) s.GraphType = FitFallback(s.GraphType);
  }
  return static_cast<int32_t>(s.GraphType) - 1;
}
