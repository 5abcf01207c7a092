/*
 * Tests CSingleInstance, which allows one run per executable base name and user. Claim listens on
 * a local socket that NameFor places in the user's private folder, and a later Claim under the
 * same name fails and makes the first instance emit raiseRequested. PrivateFolder refuses a
 * runtime folder that others can enter and falls back to a folder below TMPDIR named with the user
 * id. It returns an empty string when that fallback was planted by another user, is a link or is
 * open to others; Claim then still succeeds. ScopedEnv swaps environment variables for one scope,
 * and tests that need root or the built program skip without them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

#include <QFileInfo>

#include "app/SingleInstance.h"

namespace {

QString UniqueName(const char* what) {
  // Each test uses its own name in the private folder, so it cannot meet the real program's
  // instance.
  return CSingleInstance::PrivateFolder() + QString("/kestrova-test-%1").arg(what);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is saved before the new one is set, and the destructor puts it back.
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) { qputenv(name, value); }
  ~ScopedEnv() { qputenv(name_, old_); }

 private:
  const char* name_;
  QByteArray old_;
};

}  // namespace

TEST(SingleInstance, NameIsTheExecutablesBaseNameInTheUsersPrivateFolder) {
  const QString name = CSingleInstance::NameFor("/opt/kestrova/bin/kestrova");
  // Only the base name counts: it becomes "<base>.instance" in the runtime folder, so paths with
  // the same base name share one name.
  EXPECT_EQ(QFileInfo(name).fileName(), "kestrova.instance");
  EXPECT_EQ(QFileInfo(name).path(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
  EXPECT_EQ(CSingleInstance::NameFor("/elsewhere/kestrova"), name);
  EXPECT_NE(CSingleInstance::NameFor("/opt/kestrova/bin/other"), name);
}

TEST(SingleInstance, ARuntimeFolderOthersCanEnterIsNotUsed) {
  QTemporaryDir open;
  // Group and others get enter rights (and others get write), which is enough for the folder to be
  // refused.
  ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup | QFile::WriteOther |
                                                     QFile::ExeOther));
  ScopedEnv runtime("XDG_RUNTIME_DIR", open.path().toUtf8());
  const QString folder = CSingleInstance::PrivateFolder();
  EXPECT_NE(folder, open.path());
  ASSERT_FALSE(folder.isEmpty());
  const QFileInfo info(folder);
  EXPECT_TRUE(info.isDir() && !info.isSymLink());
  EXPECT_EQ(info.ownerId(), getuid());
  // Whatever folder is chosen instead must have no group or other permission bits.
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                  QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
}

TEST(SingleInstance, ProcessesWithOtherRuntimeFoldersDoNotMeet) {
  QTemporaryDir a, b;
  QString nameA, nameB;
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", a.path().toUtf8());
    nameA = CSingleInstance::NameFor("/x/kestrova");
  }
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", b.path().toUtf8());
    nameB = CSingleInstance::NameFor("/x/kestrova");
  }
  // Different runtime folders give different names, so both claims succeed.
  CSingleInstance first(nameA);
  ASSERT_TRUE(first.Claim());
  CSingleInstance second(nameB);
  EXPECT_TRUE(second.Claim()) << "a key of its own never gives way to the other";
}

// Another user's process listening under our name (possible only where the
// folder lets it in) is not obeyed.
TEST(SingleInstance, DoesNotGiveWayToAnotherUsersSocket) {
  // Only root can switch the child process to another user.
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  QTemporaryDir dir;
  QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
  const QString name = dir.filePath("planted.instance");
  // The pipe makes the parent wait until the child is listening, so Claim cannot run before the
  // socket exists.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The child changes user before binding, so the socket belongs to that user; _exit keeps it
    // from running the parent's test state and destructors.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, QFile::encodeName(name).constData(), sizeof addr.sun_path - 1);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    // pause keeps the socket listening until SIGKILL arrives.
    pause();
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  CSingleInstance instance(name);
  EXPECT_TRUE(instance.Claim());
  // The child is killed and reaped so that no zombie outlives the test.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
}

// Without a runtime folder the program makes one of its own below the
// temporary folder; one that another user planted there, or that others can
// enter, or a link, is never used: the program then starts unguarded.
TEST(SingleInstance, AFallbackFolderOthersPreparedIsNotUsed) {
  QTemporaryDir tmp;
  ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
  // An empty runtime variable forces the fallback below TMPDIR.
  ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
  const QString own = tmp.filePath("kestrova-" + QString::number(getuid()));
  EXPECT_EQ(CSingleInstance::PrivateFolder(), own) << "made when missing";
  // Removing the folder gives each planted case a fresh start.
  ASSERT_TRUE(QDir(own).removeRecursively());

  QTemporaryDir elsewhere;
  const struct {
    const char* what;
    std::function<void()> plant;
  } planted[] = {
      {"open to others",
       [&] {
         QDir().mkdir(own);
         QFile::setPermissions(own, QFile::Permissions(0x7777));
       }},
      {"a link", [&] { QFile::link(elsewhere.path(), own); }},
      {"another user's",
       [&] {
         QDir().mkdir(own);
         QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         // chown works only as root; otherwise the folder is removed and the check below skips
         // this case.
         if (chown(QFile::encodeName(own).constData(), 65534, 65534) != 0) QDir(own).removeRecursively();
       }},
  };
  for (const auto& p : planted) {
    p.plant();
    // exists() follows links, so isSymLink is also needed to catch a link whose target is gone.
    if (!QFileInfo(own).exists() && !QFileInfo(own).isSymLink()) continue;  // not possible here
    EXPECT_EQ(CSingleInstance::PrivateFolder(), "") << p.what;
    CSingleInstance instance(CSingleInstance::NameFor("/x/kestrova"));
    EXPECT_TRUE(instance.Claim()) << p.what << ": the program still starts";
    // remove deletes a link, and removeRecursively deletes a folder.
    QFile::remove(own);
    QDir(own).removeRecursively();
  }
}

TEST(SingleInstance, SecondClaimAsksTheFirstToComeForward) {
  CSingleInstance first(UniqueName("pair"));
  ASSERT_TRUE(first.Claim());
  QSignalSpy raised(&first, &CSingleInstance::raiseRequested);

  CSingleInstance second(UniqueName("pair"));
  EXPECT_FALSE(second.Claim());
  // The signal arrives through the event loop, so the test waits up to 5 s if it has not come yet.
  if (raised.count() == 0) raised.wait(5000);
  EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, NameIsFreeAgainAfterTheFirstEnds) {
  {
    // The first instance is destroyed at the end of the block, which must free the name.
    CSingleInstance first(UniqueName("again"));
    ASSERT_TRUE(first.Claim());
  }
  CSingleInstance next(UniqueName("again"));
  EXPECT_TRUE(next.Claim());
}

TEST(SingleInstance, SocketLeftByACrashedRunDoesNotBlockTheStart) {
  const QString name = UniqueName("stale");
  // A socket file nobody listens on, as a killed process leaves it.
  QFile stale(name);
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
  // The copy's name includes the pid, so its instance name differs from those of other runs.
  const QString copy = dir.filePath(QString("kestrova-twice-%1").arg(QCoreApplication::applicationPid()));
  ASSERT_TRUE(QFile::copy(program, copy));
  QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);

  QProcess first;
  first.start(copy, {});
  ASSERT_TRUE(first.waitForStarted());
  // Wait until the first one listens.
  const QString name = CSingleInstance::NameFor(copy);
  // Polls every 50 ms, up to 200 times (10 s), until the first run's socket file appears.
  for (int i = 0; i < 200 && !QFile::exists(name); ++i) QTest::qWait(50);
  ASSERT_TRUE(QFile::exists(name));

  // A file named to the second start is not its to open: nothing comes up
  // that would keep it from ending (a missing picture would bring a message).
  QProcess second;
  // The second start gets a missing file and must exit with code 0 within 20 s, without showing
  // anything.
  second.start(copy, {dir.filePath("無い 写真.png")});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  first.terminate();
  // If terminate is not honoured within 5 s, the process is killed.
  if (!first.waitForFinished(5000)) first.kill();
  first.waitForFinished(5000);
  // A terminated program leaves its socket file behind.
  QLocalServer::removeServer(name);
}
