// velk-screenshot, which makes the README's pictures: it reaches every
// result item of the calculated examples by the item's tree text and takes
// the window with that result and its legend shown.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

class ScreenshotToolTest : public QObject {
  Q_OBJECT

 private:
  struct CShot {
    QString project, item;
    std::unique_ptr<QProcess> process;
  };

  // The legend: a bar at the view's left edge, below the caption and the
  // counts, red at its top and blue at its bottom. The mean rows of the red
  // and the blue ends of that strip (the scale runs through yellow, green
  // and cyan between them); none (-1) where there are fewer than five.
  static double MeanRowNear(const QImage& image, int colour) {
    double sum = 0;
    int rows = 0;
    for (int y = 120; y < image.height(); ++y)
      for (int x = 12; x < 40; ++x)
        if (Near(image.pixelColor(x, y), colour, 80)) {
          sum += y;
          ++rows;
          break;
        }
    return rows >= 5 ? sum / rows : -1;
  }

  // velk-screenshot with the test's display. Under the sanitizer build its
  // process unloads Mesa at exit, and the leak report then holds frames
  // nobody can name; the leak check runs in this test's own process.
  static void Start(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
    process.setProcessEnvironment(environment);
    process.start(VELK_BINARY_DIR "/app/velk-screenshot", arguments);
  }

 private slots:
  void everyResultItemIsPicturedWithItsScale() {
    const QString examples = VELK_SOURCE_DIR "/examples/";
    const std::vector<std::pair<const char*, std::vector<const char*>>> items = {
        {"plate-structure-solved.velk", {"変位", "σx", "σy", "σxy", "最大主応力", "最小主応力", "VonMises"}},
        {"duct-acoustic-solved.velk", {"音圧P", "音圧ﾚﾍﾞﾙdB"}},
        {"fin-heat-solved.velk", {"温度T"}},
        {"flow-channel-solved.velk", {"速度ﾎﾟﾃﾝｼｬﾙφ", "圧力P", "速度V"}},
    };
    QTemporaryDir out;
    std::vector<CShot> shots;
    for (const auto& [project, texts] : items)
      for (const char* text : texts) {
        CShot shot{examples + project, QString::fromUtf8(text), std::make_unique<QProcess>()};
        Start(*shot.process, {out.filePath(QString::number(shots.size()) + ".png"), shot.project, shot.item});
        shots.push_back(std::move(shot));
      }
    for (size_t i = 0; i < shots.size(); ++i) {
      const CShot& shot = shots[i];
      const QString what = shot.project + " " + shot.item;
      QVERIFY2(shot.process->waitForFinished(60000), qPrintable(what));
      QVERIFY2(shot.process->exitCode() == 0, qPrintable(what + ": " + shot.process->readAllStandardError()));
      const QImage image(out.filePath(QString::number(i) + ".png"));
      QVERIFY2(image.width() >= 1000, qPrintable(what));
      const double red = MeanRowNear(image, 0x0000FF), blue = MeanRowNear(image, 0xFF0000);
      QVERIFY2(red > 0 && blue > red, qPrintable(what + QString(": red %1, blue %2").arg(red).arg(blue)));
    }
  }

  void aModelItemShowsTheModelWithoutALegend() {
    QTemporaryDir out;
    QProcess run;
    Start(run, {out.filePath("model.png"), VELK_SOURCE_DIR "/examples/plate-structure-solved.velk", "ﾓﾃﾞﾙ作成"});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QImage image(out.filePath("model.png"));
    QCOMPARE(MeanRowNear(image, 0x0000FF), -1.0);
    QCOMPARE(MeanRowNear(image, 0xFF0000), -1.0);
  }

  void anItemThatIsNotInTheTreeFails() {
    QTemporaryDir out;
    QProcess run;
    Start(run, {out.filePath("y.png"), VELK_SOURCE_DIR "/examples/fin-heat-solved.velk", "温度X"});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 1);
    QVERIFY(run.readAllStandardError().contains("no tree item 温度X"));
  }
};

VELK_WINDOW_TEST_MAIN(ScreenshotToolTest)
#include "ScreenshotToolTest.moc"
