// Sweeps stay within what the machine allows: refused or asked about before
// the table is made, and stopped on request keeping nothing half-made.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "AcousticFixtures.h"
#include "AcousticMessages.h"
#include "ScriptedInterface.h"
#include "SweepRunner.h"

namespace {

class CMemoryLimitScope {
 public:
  explicit CMemoryLimitScope(double bytes) { SetSweepMemoryLimit(bytes); }
  ~CMemoryLimitScope() { SetSweepMemoryLimit(0); }
};

class CLongSweepScope {
 public:
  explicit CLongSweepScope(double seconds) { SetLongSweepSeconds(seconds); }
  ~CLongSweepScope() { SetLongSweepSeconds(0); }
};

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(SweepBounds, ASweepBeyondTheUsableMemoryIsRefusedOrAskedBeforeItsTable) {
  // Ten million frequencies at two observation points: a table of 480 MB.
  CMemoryLimitScope limit(100e6);
  for (bool canAsk : {false, true}) {
    SCOPED_TRACE(canAsk);
    CScriptedInterface ui;
    ui.canAsk = canAsk;
    ui.answers = {false};
    auto model = ThreeConditionDuct();
    SetRange(*model, 0, 1e7 - 1, 1);
    model->Calculate();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(StartsWith(ui.messages[0], "周波数ｽﾃｯﾌﾟ解析に約0.")) << ui.messages[0];
    EXPECT_TRUE(EndsWith(ui.messages[0], canAsk ? msg::kSweepAskAnyway : msg::kSweepRefused)) << ui.messages[0];
    EXPECT_EQ(model->m_calculated, 0);
    EXPECT_EQ(model->m_freqResults.Rows(), 0);
    // (Had the ten million solves begun, the test would not end.)
  }
  // Within the memory nothing is asked.
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  SetRange(*model, 100, 200, 50);
  model->Calculate();
  EXPECT_EQ(model->m_calculated, 1);
  EXPECT_EQ(ui.messages.size(), 1u) << "only the elapsed time";
}

TEST(SweepBounds, ALongSweepIsAskedAboutAfterItsFirstFrequencyWhereSomeoneCanAnswer) {
  // Any sweep is long against a bound of a nanosecond.
  CLongSweepScope bound(1e-9);
  const struct {
    bool canAsk, answer;
    int questions, calculated;
  } cases[] = {{true, false, 1, 0}, {true, true, 1, 1}, {false, false, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canAsk << c.answer);
    CScriptedInterface ui;
    ui.canAsk = c.canAsk;
    ui.answers = {c.answer};
    auto model = ThreeConditionDuct();
    SetRange(*model, 100, 300, 50);
    model->Calculate();
    int questions = 0;
    for (const std::string& m : ui.messages) questions += StartsWith(m, "周波数ｽﾃｯﾌﾟ解析に約");
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(model->m_calculated, c.calculated);
    EXPECT_EQ(model->m_freqResults.Rows() > 0, c.calculated == 1);
    if (c.questions == 1 && !c.answer) {
      EXPECT_EQ(ui.messages.back(), msg::kFrequencyStepStopped);
    }
  }
}

TEST(SweepBounds, AStoppedSweepKeepsThePreviousResultsWhole) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    CSweepThreadScope limit(threads);
    auto model = ThreeConditionDuct();
    std::vector<double> table, field;
    {
      CScriptedInterface ui;
      SetRange(*model, 20, 800, 19.5);
      model->Calculate();
      ASSERT_EQ(model->m_calculated, 1);
      for (int i = 0; i < model->m_freqResults.Count(); ++i) table.push_back(model->m_freqResults.At(i));
      field = Field(*model);
    }
    // On one thread each report comes before its solve, so a stop at 30 %
    // is met there; on four the solves may all be done before the reports
    // reach 30 %, so the stop comes with the first report.
    // The user presses the cancel button of the progress bar once it passes
    // that position.
    const int stopAt = threads == 1 ? 30 : 0;
    CScriptedInterface ui;
    ui.onPosition = [stopAt](int, int pos) {
      if (pos >= stopAt) RequestSweepStop();
    };
    SetRange(*model, 30, 900, 10);
    model->Calculate();
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kFrequencyStepStopped});
    EXPECT_LT(ui.positions.back().second, 100) << "stopped before the end";
    EXPECT_EQ(model->m_calculated, 1) << "the previous results stand";
    ASSERT_EQ(model->m_freqResults.Count(), static_cast<int>(table.size()));
    for (int i = 0; i < model->m_freqResults.Count(); ++i) ASSERT_EQ(model->m_freqResults.At(i), table[i]);
    for (int i = 0; i < model->NodeCount(); ++i) ASSERT_EQ(model->Node(i).m_values.At(0), field[i]);

    // The next sweep starts afresh.
    CScriptedInterface again;
    model->Calculate();
    EXPECT_EQ(model->m_freqResults.Rows(), 88 * 2);
  }
}

TEST(SweepBounds, TheRunnerStartsNoJobAfterAStopRequest) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::atomic<int> started{0};
    const int result = RunJobsInOrder(
        500, threads,
        [&](int i) {
          ++started;
          if (i == 5) RequestSweepStop();
          return true;
        },
        [](int) {});
    EXPECT_EQ(result, kJobsStopped);
    EXPECT_LT(started, 500);
    if (threads == 1) {
      EXPECT_EQ(started, 6);
    }
    ClearSweepStop();
  }
}

TEST(SweepBounds, UsableMemoryFollowsTheAddressSpaceLimit) {
  const double usable = UsableMemoryBytes();
  EXPECT_GT(usable, 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // What the process has mapped, plus 100 MB.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) pages = 0;
      std::fclose(f);
    }
    const double size = static_cast<double>(pages) * sysconf(_SC_PAGESIZE);
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
    limit.rlim_cur = static_cast<rlim_t>(size + 100e6);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    const double bounded = UsableMemoryBytes();
    _exit(bounded > 0 && bounded <= 101e6 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
