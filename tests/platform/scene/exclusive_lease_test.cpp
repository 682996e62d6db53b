// One holder at a time for a shared state: the cinematic state as the game uses
// it (HUD hidden, follow camera off while a cinematic or a close-up runs).
#include "platform/scene/exclusive_lease.h"

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace wk {
namespace {

// Runs small cinematics that compete for one lease and checks who holds it and when the shared
// state changes. A request carries a callback that runs on granting, either during the request or
// later when the holder before it lets go. The fixture sets the state in onTaken and restores it
// in onFreed. Those listeners and the cinematics write to the same log, so its order shows how
// setting, granting and restoring follow each other.
class FollowCamera : public Behaviour {};

// A cinematic that holds the state from the moment it is granted until it ends
// itself.
class Cinematic : public Behaviour {
 public:
  // Must be set before Begin, as the grant callback writes through it unchecked; NewCinematic does
  // this.
  std::vector<std::string>* log = nullptr;
  bool running = false;
  void Begin(ExclusiveLease& lease, IfBusy ifBusy) {
    // On a free lease the callback runs inside Request, so running is already true before answer
    // is assigned. For a waiter, answer stays kWaiting even after the later grant; running tells
    // that it got the lease.
    answer = lease.Request(*this, ifBusy, [this] {
      running = true;
      log->push_back(name() + " runs");
    });
  }
  // Works for a waiter as well as for the holder, since Release also takes a waiter out of the
  // queue.
  void End(ExclusiveLease& lease) {
    running = false;
    lease.Release(*this);
  }
  LeaseAnswer answer = LeaseAnswer::kRefused;
};

class ExclusiveLeaseTest : public test::EngineTest {
 protected:
  ExclusiveLease* lease = nullptr;
  GameObject* hud = nullptr;
  FollowCamera* follow = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    lease = engine.CreateGameObject("GameController")->AddComponent<ExclusiveLease>();
    hud = engine.CreateGameObject("HUD");
    follow = engine.CreateGameObject("Main Camera")->AddComponent<FollowCamera>();
    // The owner of the shared state sets it when the lease is taken and
    // restores it when freed.
    lease->onTaken.Add([this] {
      log.push_back("state set");
      hud->SetActive(false);
      follow->set_enabled(false);
    });
    lease->onFreed.Add([this] {
      log.push_back("state restored");
      hud->SetActive(true);
      follow->set_enabled(true);
    });
  }
  Cinematic* NewCinematic(const std::string& name) {
    auto* c = engine.CreateGameObject(name)->AddComponent<Cinematic>();
    c->log = &log;
    return c;
  }
  // Both parts must be switched off; one of them alone does not count as the cinematic state.
  bool CinematicState() const { return !hud->activeSelf() && !follow->enabled(); }
};

TEST_F(ExclusiveLeaseTest, AFreeLeaseIsGrantedAtOnceAndOnlyItsHolderRestores) {
  Cinematic* courtship = NewCinematic("courtship");
  Cinematic* other = NewCinematic("other");
  courtship->Begin(*lease, IfBusy::kWait);
  EXPECT_EQ(courtship->answer, LeaseAnswer::kGranted);
  EXPECT_EQ(log, (std::vector<std::string>{"state set", "courtship runs"})) << "state first, then the holder";
  EXPECT_TRUE(CinematicState());

  // Release returns false for a caller that neither holds the lease nor waits for it, and changes
  // nothing.
  EXPECT_FALSE(lease->Release(*other)) << "a stranger cannot free it";
  EXPECT_TRUE(CinematicState());
  EXPECT_TRUE(lease->IsHeldBy(*courtship));

  courtship->End(*lease);
  EXPECT_FALSE(lease->IsHeld());
  EXPECT_FALSE(CinematicState());
  EXPECT_EQ(log.back(), "state restored");
}

TEST_F(ExclusiveLeaseTest, ASecondRequestWaitsForTheFirstOrIsRefusedAsItsCallerChooses) {
  Cinematic* first = NewCinematic("first");
  Cinematic* waiting = NewCinematic("waiting");
  Cinematic* closeUp = NewCinematic("close-up");
  first->Begin(*lease, IfBusy::kWait);
  waiting->Begin(*lease, IfBusy::kWait);
  closeUp->Begin(*lease, IfBusy::kRefuse);
  EXPECT_EQ(waiting->answer, LeaseAnswer::kWaiting);
  EXPECT_EQ(closeUp->answer, LeaseAnswer::kRefused);
  EXPECT_FALSE(waiting->running);
  EXPECT_FALSE(closeUp->running);
  EXPECT_EQ(lease->waitingCount(), 1) << "a refused request leaves nothing behind";

  // Clearing first leaves only the hand-over in the log, so an extra restore or set between the
  // two holders would show up.
  log.clear();
  first->End(*lease);
  EXPECT_EQ(log, (std::vector<std::string>{"waiting runs"})) << "handed over without restoring in between";
  EXPECT_TRUE(CinematicState());
  EXPECT_TRUE(lease->IsHeldBy(*waiting));

  waiting->End(*lease);
  EXPECT_EQ(log.back(), "state restored");
  EXPECT_FALSE(CinematicState());
}

TEST_F(ExclusiveLeaseTest, WaitersAreServedInTheOrderTheyAskedAndMayWithdraw) {
  Cinematic* a = NewCinematic("a");
  Cinematic* b = NewCinematic("b");
  Cinematic* c = NewCinematic("c");
  Cinematic* d = NewCinematic("d");
  a->Begin(*lease, IfBusy::kWait);
  b->Begin(*lease, IfBusy::kWait);
  c->Begin(*lease, IfBusy::kWait);
  d->Begin(*lease, IfBusy::kWait);
  // The holder keeps the lease; only the queue changes, from b, c, d to b, d.
  EXPECT_TRUE(lease->Release(*c)) << "a waiter withdraws";
  log.clear();
  // Each End grants the next in line: a hands to b, b to d. Nobody waits after d, so only then is
  // the state restored.
  a->End(*lease);
  b->End(*lease);
  d->End(*lease);
  EXPECT_EQ(log, (std::vector<std::string>{"b runs", "d runs", "state restored"}));
}

TEST_F(ExclusiveLeaseTest, AskingAgainKeepsWhatTheOwnerHas) {
  Cinematic* a = NewCinematic("a");
  Cinematic* b = NewCinematic("b");
  a->Begin(*lease, IfBusy::kWait);
  b->Begin(*lease, IfBusy::kWait);
  log.clear();
  a->Begin(*lease, IfBusy::kWait);
  // The new choice to refuse does not cost b its place: an owner already in the queue is told
  // kWaiting. Likewise the holder is told kGranted without its callback running again.
  b->Begin(*lease, IfBusy::kRefuse);
  EXPECT_EQ(a->answer, LeaseAnswer::kGranted);
  EXPECT_EQ(b->answer, LeaseAnswer::kWaiting);
  EXPECT_TRUE(log.empty()) << "granted once only";
  EXPECT_EQ(lease->waitingCount(), 1);
}

TEST_F(ExclusiveLeaseTest, ADestroyedHolderReleasesByItselfAndTheNextWaiterIsGranted) {
  Cinematic* doomed = NewCinematic("doomed");
  Cinematic* next = NewCinematic("next");
  doomed->Begin(*lease, IfBusy::kWait);
  next->Begin(*lease, IfBusy::kWait);
  engine.Destroy(&doomed->gameObject());
  // The doomed object is still in memory, as destruction is deferred, but asking for the holder
  // already passes the lease on to the next waiter.
  EXPECT_EQ(lease->holder(), next) << "any call sees the destruction at once";
  Frames(1);

  // Here only the component is destroyed and the queue is empty, so the lease must be freed, not
  // handed over.
  engine.Destroy(next);
  Frames(1);  // nobody calls the lease: its own late update notices
  EXPECT_FALSE(CinematicState());
  EXPECT_EQ(log.back(), "state restored");
}

TEST_F(ExclusiveLeaseTest, DestroyedWaitersAreSkippedAndADestroyedOwnerIsRefused) {
  Cinematic* holder = NewCinematic("holder");
  Cinematic* gone = NewCinematic("gone");
  holder->Begin(*lease, IfBusy::kWait);
  gone->Begin(*lease, IfBusy::kWait);
  engine.Destroy(gone);
  Frames(2);
  // By now the waiter has been gone for two frames, and its callback must not run when the holder
  // ends.
  log.clear();
  holder->End(*lease);
  EXPECT_EQ(log, (std::vector<std::string>{"state restored"}));

  Cinematic* late = NewCinematic("late");
  engine.Destroy(late);
  // The call itself is valid because the component lives on until the end of the frame. Granting
  // it would tie the lease to an owner about to vanish.
  late->Begin(*lease, IfBusy::kWait);
  EXPECT_EQ(late->answer, LeaseAnswer::kRefused);
  EXPECT_FALSE(lease->IsHeld());
}

TEST_F(ExclusiveLeaseTest, AHolderMayReleaseAndAskAgainFromItsOwnCallbacks) {
  Cinematic* quick = NewCinematic("quick");
  Cinematic* after = NewCinematic("after");
  // The release happens inside the grant callback, before Request has returned, and the lease must
  // still end up free with one set and one restore.
  lease->Request(*quick, IfBusy::kWait, [this, quick] { lease->Release(*quick); });
  EXPECT_FALSE(lease->IsHeld());
  EXPECT_EQ(log, (std::vector<std::string>{"state set", "state restored"}));
  // A listener of onFreed starting the next cinematic gets the lease.
  lease->onFreed.AddOnce([this, after] { after->Begin(*lease, IfBusy::kRefuse); });
  quick->Begin(*lease, IfBusy::kWait);
  // The listeners of onFreed run in turn: the fixture's restores the state, then the one added
  // above asks with kRefuse. It succeeds only because the lease is already free at that point, and
  // taking it sets the state again.
  quick->End(*lease);
  EXPECT_TRUE(lease->IsHeldBy(*after));
  EXPECT_TRUE(CinematicState());
}

}  // namespace
}  // namespace wk
