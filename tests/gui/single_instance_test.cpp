#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/SingleInstance.h"

namespace {

QString UniqueName(const char* what) {
  return QString("kestrova-test-%1-%2").arg(what).arg(QCoreApplication::applicationPid());
}

}  // namespace

TEST(SingleInstance, NameIsTheExecutablesBaseNameAndTheUser) {
  const QString name = CSingleInstance::NameFor("/opt/kestrova/bin/kestrova");
  EXPECT_TRUE(name.startsWith("kestrova-")) << name.toStdString();
  EXPECT_EQ(CSingleInstance::NameFor("/elsewhere/kestrova"), name);
  EXPECT_NE(CSingleInstance::NameFor("/opt/kestrova/bin/other"), name);
}

TEST(SingleInstance, SecondClaimAsksTheFirstToComeForward) {
  CSingleInstance first(UniqueName("pair"));
  ASSERT_TRUE(first.Claim());
  QSignalSpy raised(&first, &CSingleInstance::raiseRequested);

  CSingleInstance second(UniqueName("pair"));
  EXPECT_FALSE(second.Claim());
  if (raised.count() == 0) raised.wait(5000);
  EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, NameIsFreeAgainAfterTheFirstEnds) {
  {
    CSingleInstance first(UniqueName("again"));
    ASSERT_TRUE(first.Claim());
  }
  CSingleInstance next(UniqueName("again"));
  EXPECT_TRUE(next.Claim());
}

TEST(SingleInstance, SocketLeftByACrashedRunDoesNotBlockTheStart) {
  const QString name = UniqueName("stale");
  // A socket file nobody listens on, as a killed process leaves it.
  const QString path = QDir::temp().filePath(name);
  QFile stale(path);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  CSingleInstance instance(name);
  EXPECT_TRUE(instance.Claim());
}

// The real program, under a name of its own so no other run interferes.
TEST(SingleInstance, SecondStartOfTheProgramExitsAtOnce) {
  const QString program = QCoreApplication::applicationDirPath() + "/kestrova";
  if (!QFile::exists(program)) GTEST_SKIP() << "program not built";
  QTemporaryDir dir;
  const QString copy = dir.filePath(QString("kestrova-twice-%1").arg(QCoreApplication::applicationPid()));
  ASSERT_TRUE(QFile::copy(program, copy));
  QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);

  QProcess first;
  first.start(copy, {});
  ASSERT_TRUE(first.waitForStarted());
  // Wait until the first one listens.
  const QString name = CSingleInstance::NameFor(copy);
  for (int i = 0; i < 200 && !QFile::exists(QDir::temp().filePath(name)); ++i) QTest::qWait(50);
  ASSERT_TRUE(QFile::exists(QDir::temp().filePath(name)));

  QProcess second;
  second.start(copy, {});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  first.terminate();
  if (!first.waitForFinished(5000)) first.kill();
  first.waitForFinished(5000);
  // A terminated program leaves its socket file behind.
  QLocalServer::removeServer(name);
}
