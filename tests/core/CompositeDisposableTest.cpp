/*
 * Pins down how a composite disposes what it retains: in the order of retention, emptying its list
 * after a full pass and keeping it when an entry throws. The composite tests pass one string log
 * to their Markers, so its letters show which entries ran and in what order. ActionDisposable is
 * checked first, since a later test uses it to run code in the middle of a pass.
 */
#include "core/ActionDisposable.h"
#include "core/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using game::ActionDisposable;
using game::CompositeDisposable;
using game::DisposablePtr;
using game::IDisposable;

namespace {

// Appends its letter to a log on every Dispose (not spent after the first, unlike ActionDisposable).
class Marker : public IDisposable {
public:
    Marker(std::string& log, char letter) : _log(log), _letter(letter) {}
    void Dispose() override { _log += _letter; }

private:
    // Held by reference, so the log must outlive the marker; the tests declare it before the
    // composite.
    std::string& _log;
    char _letter;
};

class Failing : public IDisposable {
public:
    void Dispose() override { throw std::runtime_error("dispose failed"); }
};

}  // namespace

TEST(ActionDisposable, RunsOnceEvenWhenDisposedFromItsOwnCallable) {
    int runs = 0;
    std::shared_ptr<ActionDisposable> disposable;
    // Captured by reference, so the callable sees the pointer assigned here and does not own
    // itself through a shared_ptr cycle.
    disposable = std::make_shared<ActionDisposable>([&] {
        ++runs;
        disposable->Dispose();
    });
    disposable->Dispose();
    disposable->Dispose();
    EXPECT_EQ(runs, 1);
    ActionDisposable empty(nullptr);
    empty.Dispose();
}

TEST(CompositeDisposable, DisposesInOrderAndStaysUsable) {
    std::string log;
    CompositeDisposable trash;
    trash.Dispose();  // empty: nothing happens
    trash.Retain(std::make_shared<Marker>(log, 'a'));
    trash.Retain(std::make_shared<Marker>(log, 'b'));
    trash.Dispose();
    EXPECT_EQ(log, "ab");
    trash.Dispose();  // the list was emptied
    EXPECT_EQ(log, "ab");
    trash.Retain(std::make_shared<Marker>(log, 'c'));
    trash.Dispose();
    EXPECT_EQ(log, "abc");
}

TEST(CompositeDisposable, FailingDisposableEndsThePassAndKeepsTheList) {
    std::string log;
    CompositeDisposable trash;
    trash.Retain(std::make_shared<Marker>(log, 'a'));
    trash.Retain(std::make_shared<Failing>());
    trash.Retain(std::make_shared<Marker>(log, 'c'));
    EXPECT_THROW(trash.Dispose(), std::runtime_error);
    EXPECT_EQ(log, "a");
    // The kept list is walked again from its start: the first marker logs a second 'a', and 'c' is
    // still behind the failing entry.
    EXPECT_THROW(trash.Dispose(), std::runtime_error);
    EXPECT_EQ(log, "aa");
}

TEST(CompositeDisposable, EmptyDisposableIsReportedByTheNextDispose) {
    std::string log;
    CompositeDisposable trash;
    trash.Retain(std::make_shared<Marker>(log, 'a'));
    // Retain takes the null without complaint; the error comes at Dispose and counts from zero, so
    // this second entry is "#1".
    trash.Retain(nullptr);
    trash.Retain(std::make_shared<Marker>(log, 'c'));
    try {
        trash.Dispose();
        FAIL() << "an empty disposable must be reported";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("#1 is empty"), std::string::npos) << error.what();
    }
    EXPECT_EQ(log, "a");
}

TEST(CompositeDisposable, DisposableMayRetainIntoTheCompositeWhileItDisposes) {
    std::string log;
    CompositeDisposable trash;
    trash.Retain(std::make_shared<ActionDisposable>([&] {
        log += 'a';
        for (int i = 0; i < 8; ++i) {  // enough to grow the list while it is walked
            trash.Retain(std::make_shared<Marker>(log, 'n'));
        }
    }));
    // The eight markers added during the walk are disposed in this same pass, giving "a" and eight
    // 'n'; the second Dispose finds nothing left.
    trash.Dispose();
    EXPECT_EQ(log, "annnnnnnn");
    trash.Dispose();
    EXPECT_EQ(log, "annnnnnnn");
}
