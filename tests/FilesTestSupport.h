// Fixture of the files tests: what a graph file holds (the document and the preferences) and
// the host the readers make their data windows with — windowless windows whose series live
// in the document's list, and counters for the hooks.  Reset before
// every test together with the scripted platform.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "SeriesFixture.h"
#include "files/DataWindowHost.h"
#include "files/GraphFile.h"
#include "axes/Document.h"

struct FilesTestState : DataWindowHost {
  // The host's hooks are const, as the readers see them, and make and free windows.
  mutable Document Doc;
  Preferences Prefs;
  // The series of the open windows, as the program's windows would own them.
  mutable std::vector<std::unique_ptr<SeriesRecord>> Windows;
  // Windows that may still be made before making one runs out of memory; -1 for no limit.
  mutable int WindowsBeforeOutOfMemory = -1;
  // How often each hook was called.
  mutable int CloseAllCount = 0, DiscardCount = 0, NameChangedCount = 0, GraphLoadedCount = 0, GridsChangedCount = 0,
              RedrawCount = 0;

  GraphDocument GraphFileView() { return {Doc.Graph, Doc.Series, Doc.CalcX, Prefs, Doc.GraphFileName}; }

  // As the session's hooks: number 0 takes the lowest free number, a free number 1..21 is
  // taken as it is, any other gives nullptr.
  SeriesRecord* NewDataWindow(int32_t rows, int32_t number) const override;
  void CloseAllDataWindows() const override;
  void DiscardDataWindow(SeriesRecord* s) const override;
  void GraphFileNameChanged() const override { ++NameChangedCount; }
  void GraphLoaded() const override { ++GraphLoadedCount; }
  void NotifyGridsChanged() const override { ++GridsChangedCount; }
  void Redraw() const override { ++RedrawCount; }
  // The beeps and boxes of a load or write go to the scripted platform, as the session
  // gives them on the desktop.
  void Report(const Notices& notices) const override { Tell(TestPlatform(), notices); }

  // Closes the window of series number n without asking.
  void CloseWindow(int32_t n);
};

FilesTestState& App();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
