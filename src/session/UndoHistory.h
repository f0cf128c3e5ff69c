// The undo history of the document.  A change the user makes (a command, a dialog, a typed
// cell, a window closed) runs between Begin and End; the history keeps, for each, what it
// touched as it was before and after: the graph settings and series fields that differ, the
// cells of the rows written, and whole series for windows opened or closed.  Undo puts the
// "before" back and Redo the "after", exactly to the bit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "series/SeriesList.h"

struct Session;

namespace undo {
struct Step;
struct Field;
struct Touched;
}  // namespace undo

class UndoHistory final : private SeriesJournal {
public:
  UndoHistory();
  ~UndoHistory() override;
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;
  // A session given a fresh state gets an empty history, attached to nothing.
  UndoHistory(UndoHistory&&) noexcept : UndoHistory() {}
  UndoHistory& operator=(UndoHistory&&) noexcept;

  // Starts keeping the changes of the session's document (its windows make and give up the
  // data windows that undo and redo bring back or take away).  Without it nothing is kept.
  void Attach(Session& session);
  void Detach();
  bool Attached() const { return session_ != nullptr; }

  // Opens a change.  Nested changes join the outermost, which takes the first name given.
  // perSeries: when it ends it becomes one step per series it changed (and one for the
  // graph), as for a dialog that applies its changes to series after series.
  void Begin(const std::string& name, bool perSeries = false);
  // Closes the change of the matching Begin; the outermost keeps a step when anything changed.
  void End();
  bool Recording() const { return depth_ > 0; }
  // Names the open change when nothing has named it yet (a click whose effect shows after).
  void Name(const std::string& name);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The name of the step Undo (Redo) would take back (repeat); empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;
  // Takes back the latest step (repeats the latest undone one); false when there is none or
  // a change is being recorded.  The data windows and the graph are told.
  bool Undo();
  bool Redo();

  // Forgets every step: a graph file was opened or the program starts anew.  The document as
  // it is counts as saved.
  void Clear();
  // The document was saved as it is now; Modified is true while it differs by some step.
  void MarkSaved();
  bool Modified() const;

  // While suspended, windows closed outside a change are not kept (a file being loaded, the
  // program closing).
  void Suspend(bool on) { suspended_ = on; }

  // At most maxSteps steps and maxBytes bytes of them; the oldest go first.
  void SetLimits(size_t maxSteps, size_t maxBytes);
  size_t StepCount() const { return undo_.size() + redo_.size(); }
  size_t UndoCount() const { return undo_.size(); }
  size_t Bytes() const { return bytes_; }

  // Told whenever what Undo and Redo would do, or Modified, may have changed.
  std::function<void()> Changed;

private:
  struct Open;
  void RowChanging(const SeriesRecord& s, int32_t row) override;
  void Created(SeriesRecord& s) override;
  void Destroying(const SeriesRecord& s) override;
  void Commit();
  void Push(std::unique_ptr<undo::Step> step);
  bool Move(std::deque<std::unique_ptr<undo::Step>>& from, std::deque<std::unique_ptr<undo::Step>>& to, bool undo);
  void Apply(const undo::Step& step, bool undo);
  void Tell() const;

  Session* session_ = nullptr;
  std::deque<std::unique_ptr<undo::Step>> undo_, redo_;
  size_t bytes_ = 0;
  size_t maxSteps_ = 1000, maxBytes_ = size_t{256} << 20;
  int depth_ = 0;
  bool suspended_ = false, applying_ = false, discardOpen_ = false;
  uint64_t nextId_ = 1, savedId_ = 0;
  std::unique_ptr<Open> open_;
};

// Begin on construction and End on destruction; nothing when the history keeps nothing.
class UndoScope {
public:
  UndoScope(UndoHistory& h, const std::string& name, bool perSeries = false) : h_(h) { h_.Begin(name, perSeries); }
  ~UndoScope() { h_.End(); }
  UndoScope(const UndoScope&) = delete;
  UndoScope& operator=(const UndoScope&) = delete;

private:
  UndoHistory& h_;
};
