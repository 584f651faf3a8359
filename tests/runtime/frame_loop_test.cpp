/*
 * Runs the frame loop through a test engine and an app that logs its hooks, and checks the order
 * of hooks and tasks, the clock, the frame rate cap, reloads and input. The probe's callbacks are
 * set before the engine runs, and the checks read what they recorded once the frames are over.
 * Some tests call the loop itself with an absolute time in seconds, which lets them turn the clock
 * back or stall it. The last two tests use a scene and random generators without an engine.
 */
#include "runtime/frame_loop.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_host.h"

namespace Tessivar::Runtime {
namespace {

using TestSupport::TestEngine;

// Records every call, and lets a test act from inside the hooks.
struct ProbeApp : App {
  std::vector<std::string> calls;
  std::vector<Time> times;
  std::function<void(Context&)> onCreate;
  std::function<void(Context&)> onFrame;

  void BeforeFirstScene(Context&) override { calls.push_back("before"); }
  void Create(Context& context) override {
    calls.push_back("create");
    if (onCreate) onCreate(context);
  }
  void Frame(Context& context) override {
    calls.push_back("frame");
    times.push_back(context.time);
    if (onFrame) onFrame(context);
  }
};

TEST(FrameLoop, HooksRunInOrderAndTasksRunBeforeTheFrameUntilDone) {
  ProbeApp app;
  int steps = 0;
  app.onCreate = [&](Context& context) {
    context.scene.StartTask([&] {
      app.calls.push_back("task");
      // True means finished: the second step returns it, so the third frame has no "task" entry.
      return ++steps == 2;
    });
  };
  TestEngine engine(app);
  engine.Frames(3);
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"before", "create", "task", "frame", "task", "frame", "frame"}));
}

TEST(FrameLoop, TaskStartedDuringAFrameFirstRunsInTheNext) {
  ProbeApp app;
  int taskRuns = 0;
  app.onFrame = [&](Context& context) {
    // Frames count from 1, so the outer task is started once, in the first frame.
    if (context.time.frame == 1) {
      context.scene.StartTask([&] {
        ++taskRuns;
        // A task starting another: that one also waits a frame.
        context.scene.StartTask([&] { return ++taskRuns > 0; });
        return true;
      });
    }
  };
  TestEngine engine(app);
  // Frame 1 only starts the outer task, frame 2 runs it and frame 3 runs the inner one. Both
  // return true at once, so frame 4 adds nothing.
  engine.Frame();
  EXPECT_EQ(taskRuns, 0);
  engine.Frame();
  EXPECT_EQ(taskRuns, 1);
  engine.Frame();
  EXPECT_EQ(taskRuns, 2);
  engine.Frame();
  EXPECT_EQ(taskRuns, 2);
}

TEST(FrameLoop, FrameTimeIsClampedAndTimeSinceStartIsTheirSum) {
  ProbeApp app;
  TestEngine engine(app);
  engine.Start();
  struct Step {
    double elapsed;
    float handedOn;
  };
  // The limit is a third of a second: 0.25 passes unchanged, while 0.34 and 600 both come out as
  // 1/3.
  const Step steps[] = {
      {1.0 / 60, 1.0f / 60},
      {0.25, 0.25f},
      {0.34, 1.0f / 3},  // just over the limit
      {600, 1.0f / 3},   // suspended for ten minutes
      {0, 0},
      {1.0 / 120, 1.0f / 120},
  };
  double sum = 0;
  for (const Step& step : steps) {
    engine.Frame(step.elapsed);
    const Time& time = app.times.back();
    EXPECT_FLOAT_EQ(time.deltaTime, step.handedOn) << "after " << step.elapsed << " s";
    // Adds up the clamped deltas, not the elapsed times: the six steps give about 0.94 s although
    // more than 600 s went by.
    sum += time.deltaTime;
    EXPECT_NEAR(time.timeSinceStart, sum, 1e-6);
  }
  // The step of zero seconds still counts as a frame.
  EXPECT_EQ(app.times.back().frame, std::size(steps));
}

TEST(FrameLoop, ClockGoingBackwardsHandsOnNothing) {
  ProbeApp app;
  TestEngine engine(app);
  engine.Frame(1.0);
  engine.loop->Frame(0.5, {});
  EXPECT_EQ(app.times.back().deltaTime, 0);
  // The delta is measured from 1.0, the latest time seen. Measured from 0.5 it would be about 0.52
  // and be clamped to 1/3.
  engine.loop->Frame(1.0 + 1.0 / 60, {});
  EXPECT_NEAR(app.times.back().deltaTime, 1.0 / 60, 1e-6);
}

// A host on a display that refreshes at `hz`: a frame takes `work` seconds, then the host sleeps as
// the loop says, then waits for the display's next refresh. Returns the frames run in one second.
int FramesInOneSecond(int cap, double hz, double work) {
  ProbeApp app;
  app.onCreate = [cap](Context& context) { context.SetFrameRateCap(cap); };
  TestEngine engine(app);
  engine.Start();
  const double refresh = 1.0 / hz;
  double t = 0;
  int frames = 0;
  // The margin keeps a frame due at 1.0, but rounded slightly below it, from being counted.
  while (t < 1.0 - 1e-9) {
    engine.loop->Frame(t, {});
    ++frames;
    double done = t + work;
    done += engine.loop->SleepBeforeNextFrame(done);
    // Without the small margin, a wake-up on a refresh that rounding pushed just past it would
    // wait a whole refresh more.
    t = std::ceil(done / refresh - 1e-9) * refresh;  // the next refresh
  }
  return frames;
}

TEST(FrameLoop, CapOfSixtySleepsAlsoOnAFasterDisplay) {
  // A cap of 0 means none: each refresh gets a frame.
  EXPECT_EQ(FramesInOneSecond(0, 120, 0.002), 120);
  EXPECT_EQ(FramesInOneSecond(60, 120, 0.002), 60);
  // A period is 2.4 refreshes, so frames must alternate between gaps of 2 and 3. Timing each sleep
  // from the late start of its frame would give 3 every time, and only 48 frames.
  EXPECT_EQ(FramesInOneSecond(60, 144, 0.001), 60);  // 144 is not a multiple of 60
  EXPECT_EQ(FramesInOneSecond(60, 60, 0.002), 60);
  EXPECT_EQ(FramesInOneSecond(60, 240, 0.0), 60);
}

TEST(FrameLoop, SleepIsThePeriodLessTheWorkAndRestartsAfterAStall) {
  ProbeApp app;
  app.onCreate = [](Context& context) { context.SetFrameRateCap(60); };
  TestEngine engine(app);
  engine.Start();
  engine.loop->Frame(0, {});
  EXPECT_NEAR(engine.loop->SleepBeforeNextFrame(0.004), 1.0 / 60 - 0.004, 1e-9);
  EXPECT_EQ(engine.loop->SleepBeforeNextFrame(0.02), 0);  // the frame took longer than its period
  engine.loop->Frame(0.5, {});                            // a long stall
  // A full period counted from the stalled frame: the 30 periods missed in half a second are not
  // caught up.
  EXPECT_NEAR(engine.loop->SleepBeforeNextFrame(0.5), 1.0 / 60, 1e-9);
}

TEST(FrameLoop, ReloadWaitsUntilTheFrameHandlersReturned) {
  ProbeApp app;
  Scene::Object* hud = nullptr;
  // Runs again on the reload, so the pointer then refers to the new object.
  app.onCreate = [&](Context& context) { hud = &context.scene.Create("hud"); };
  bool hudAliveInFrame = false;
  app.onFrame = [&](Context& context) {
    // The reload was asked for by a button before this hook; the objects must still be here.
    hudAliveInFrame = context.scene.Find("hud") == hud && hud->name == "hud";
  };
  bool requested = false;
  TestEngine::Options options;
  options.hooks.input = [&](Context& context) {
    // Asks once only; otherwise the second frame would reload again and the last check would count
    // 2.
    if (requested) return;
    requested = true;
    // Made outside Create, so nothing makes it again: its absence later shows that the reload
    // emptied the scene.
    context.scene.Create("extra");
    context.RequestReload();
  };
  int reloadHooks = 0;
  options.hooks.reload = [&](Context&) { ++reloadHooks; };
  TestEngine engine(app, options);
  const SoundId music = engine.audio.Upload({.name = "menu", .sampleRate = 32000, .samples = {0, 0}});
  // Playing before the reload, so that the empty list of loops below shows the reload stopped it.
  engine.audio.StartLoop(music, 0.5f);

  engine.Frame();
  EXPECT_TRUE(hudAliveInFrame);
  EXPECT_EQ(reloadHooks, 1);
  // The second "create" comes after "frame" within the same engine frame, and "before" is not
  // repeated.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"before", "create", "frame", "create"}));
  EXPECT_EQ(engine.scene.Find("extra"), nullptr);
  EXPECT_NE(engine.scene.Find("hud"), nullptr);  // made again by the new Create
  EXPECT_TRUE(engine.host.audio.PlayingLoops().empty());
  engine.Frame();
  EXPECT_EQ(reloadHooks, 1);
}

TEST(FrameLoop, PointersAndScreenReachTheFrame) {
  ProbeApp app;
  std::vector<Pointer> seen;
  ScreenInfo screen;
  app.onFrame = [&](Context& context) {
    seen.assign(context.pointers.begin(), context.pointers.end());
    screen = context.screen;
  };
  TestEngine engine(app);
  engine.host.SetScreen(1280, 720);
  engine.Down({10, 20}, 3);
  // Down and Move arrive before one frame, which must see both in order, not just the latest.
  engine.Move({12, 22}, 3);
  engine.Frame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].phase, Pointer::Phase::Down);
  EXPECT_EQ(seen[1].position, Vec2(12, 22));
  EXPECT_EQ(seen[1].id, 3);
  EXPECT_EQ(screen.width, 1280);
  // Pointer 3 was never lifted, yet a frame without new events sees none.
  engine.Frame();
  EXPECT_TRUE(seen.empty());
}

TEST(Scene, FindsDestroysAndKeepsReferencesAcrossGrowth) {
  Scene scene;
  // This reference is used after a hundred more objects are made, so growth must not move existing
  // ones.
  Scene::Object& pool = scene.Create("pool");
  for (int i = 0; i < 100; ++i) scene.Create("s");
  pool.active = false;
  EXPECT_EQ(scene.Find("pool"), &pool);
  EXPECT_FALSE(scene.Find("pool")->active);  // inactive objects are found too
  scene.Create("pool");
  scene.Destroy("pool");  // every object of the name
  EXPECT_EQ(scene.Find("pool"), nullptr);
  EXPECT_NE(scene.Find("s"), nullptr);
  scene.RequestReload();
  // Taking the request also clears it, so one request gives one reload.
  EXPECT_TRUE(scene.TakeReloadRequest());
  EXPECT_FALSE(scene.TakeReloadRequest());
  scene.Clear();
  EXPECT_EQ(scene.Find("s"), nullptr);
}

TEST(EngineRandom, StaysInRangeAndRepeatsForASeed) {
  EngineRandom a(7), b(7), c(8);
  bool differs = false;
  // Start the wrong way round so that the first value sets both.
  float low = 1, high = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = a.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
    // Draws from b exactly once for each draw from a, which keeps the two in step.
    EXPECT_EQ(v, b.Value());
    differs = differs || v != c.Value();
  }
  EXPECT_TRUE(differs);
  // Of 100000 even draws about 100 fall below 0.001, and as many above 0.999.
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) {
    // The upper bound is excluded: the results are -1, 0 and 1, which r + 1 maps to the indices 0
    // to 2.
    const int r = a.Range(-1, 2);
    ASSERT_GE(r, -1);
    ASSERT_LT(r, 2);
    counts[r + 1] += 1;
  }
  // The spread of such a count is about 82, so 500 leaves ample room.
  for (const int n : counts) EXPECT_NEAR(n, 10000, 500);
  // An empty range gives back its bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace Tessivar::Runtime
