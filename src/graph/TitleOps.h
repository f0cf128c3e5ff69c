// What the title, legend, graph type, log scale and printer colour dialogs do to the graph,
// without the windows: automatic legend texts, floating-title positions, the mappings of the
// radio items to the settings, and the fit check of a graph type choice.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "series/SeriesList.h"

// The four "Auto Label All" buttons of the series title dialog.
enum class AutoLabel {
  SeriesNumbered,  // "Series + ##": every series "Series #n"
  TextNumbered,    // "Text + ##": every series the text, " #" and its number
  TextOnly,        // "Text only": every series the same text
  Clear,           // every series no text
};

struct AutoLabelResult {
  bool refused = false;  // nothing changed: the caller beeps
  std::string editText;  // what the title edit shows afterwards
};

// Applies a button to every series (n is each series' own number).  text is the title edit
// of the current series, number current; control characters in it are dropped.  The two
// text buttons refuse an empty text and a text that already ends with "#" and the current
// number ("Run #7" for series 7), so a second press of "Text + ##" changes nothing.
AutoLabelResult ApplyAutoLabel(AutoLabel kind, std::string_view text, int32_t current, const SeriesList& series);

// True when text ends with "#" followed by n in decimal.
bool EndsWithSeriesNumber(std::string_view text, int32_t n);

// A floating title's X or Y position as typed: the value when the whole text is a number,
// otherwise 0.  No comma rule here, so "2,5" is 0 while "2.5" is 2.5; a number beyond the
// extended range ("1e5000") is no number either.
long double FloatPosition(std::string_view text);

// Log scale dialog: item 0 "X", 1 "Y", 2 "Both", 3 "None".
int32_t LogBoxItem(bool logX, bool logY);
void LogFromItem(int32_t item, bool& logX, bool& logY);

// Printer colour dialog: item 0 Default, 1 Black, 2 Red, 3 Green, 4 Blue; a colour of the
// table that is none of these shows as Default.
PrintColor PrintColorOfItem(int32_t item);
int32_t PrintColorItem(PrintColor color);

// The graph type dialog's choice of item (0..6) for a series: GraphType := item + 1.  A
// fit-bearing type (IsFitType) on a series without a fit model beeps (reported to views) and
// runs showFitDialog
// so that a fit can be made; with still no fit afterwards the type falls back (FitFallback).
// Returns the item the dialog shows afterwards.
int32_t ChooseGraphType(SeriesRecord& s, int32_t item, const DocumentObserver& views,
                        const std::function<void()>& showFitDialog);
