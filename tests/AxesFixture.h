// The state the axis and series-command tests share with the graph tests: the program's own
// Document (series, graph settings, the calculator's X) and views that count what they were
// told.
#pragma once
#include "SeriesFixture.h"
#include "axes/Document.h"

struct AxesTestState : CountingViews {
  Document Doc;
};
