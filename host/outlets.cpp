/*
 * OutletList keeps a list of distinct, non-null outlet pointers in the order they were added, and
 * passes each output event to every one of them. Each event method wraps one Outlet call in a
 * lambda and hands it to Send, which calls it once per outlet. The list only stores the pointers;
 * nothing here deletes an outlet. An outlet may call Add or Remove while it is handling an event.
 */
#include "host/outlets.h"

#include <algorithm>

namespace kalvera {

namespace {
// A copy, so that an outlet may register or leave while an event goes round.
template <class Event>
void Send(const std::vector<Outlet*>& outlets, Event event) {
  // Because the loop walks this snapshot, an outlet removed during an event still gets that event
  // if it was listed when the event began. One added during an event first hears the next one.
  const std::vector<Outlet*> receivers = outlets;
  for (Outlet* outlet : receivers) event(*outlet);
}
}  // namespace

void OutletList::Add(Outlet* outlet) {
  // The linear search keeps the list free of duplicates, so an outlet added twice still gets each
  // event once. A null pointer is ignored without an error.
  if (outlet != nullptr && std::find(outlets_.begin(), outlets_.end(), outlet) == outlets_.end())
    outlets_.push_back(outlet);
}

// Removes every copy of the pointer. A pointer that was never added leaves the list as it was.
void OutletList::Remove(const Outlet* outlet) { std::erase(outlets_, outlet); }

void OutletList::Printed(const std::string& text) const {
  // The text is captured by reference. Send makes every call before it returns, so the caller's
  // string is still alive for each outlet.
  Send(outlets_, [&text](Outlet& outlet) { outlet.Printed(text); });
}

void OutletList::LineSet(int row, const std::string& text) const {
  Send(outlets_, [row, &text](Outlet& outlet) { outlet.LineSet(row, text); });
}

void OutletList::LineDeleted(int row) const {
  Send(outlets_, [row](Outlet& outlet) { outlet.LineDeleted(row); });
}

void OutletList::LineAppended(const std::string& text) const {
  Send(outlets_, [&text](Outlet& outlet) { outlet.LineAppended(text); });
}

void OutletList::LinesCleared() const {
  Send(outlets_, [](Outlet& outlet) { outlet.LinesCleared(); });
}

void OutletList::CursorMoved(int row, int column) const {
  Send(outlets_, [row, column](Outlet& outlet) { outlet.CursorMoved(row, column); });
}

void OutletList::Spoken(const std::string& text) const {
  Send(outlets_, [&text](Outlet& outlet) { outlet.Spoken(text); });
}

void OutletList::ReviewMoved(int row, const std::string& line, int column) const {
  Send(outlets_, [row, &line, column](Outlet& outlet) { outlet.ReviewMoved(row, line, column); });
}

void OutletList::ReviewOpened(const std::string& screen_text) const {
  Send(outlets_, [&screen_text](Outlet& outlet) { outlet.ReviewOpened(screen_text); });
}

void OutletList::ReviewClosed() const {
  Send(outlets_, [](Outlet& outlet) { outlet.ReviewClosed(); });
}

void OutletList::InputLineChanged(int row, const std::string& text, int caret) const {
  Send(outlets_, [row, &text, caret](Outlet& outlet) { outlet.InputLineChanged(row, text, caret); });
}

void OutletList::InputLineClosed() const {
  Send(outlets_, [](Outlet& outlet) { outlet.InputLineClosed(); });
}

}  // namespace kalvera
