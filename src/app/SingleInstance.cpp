#include "app/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr int kTimeoutMs = 2000;
const QByteArray kRaise = "raise\n";

// A folder only this user can enter: nobody else can plant or reach a socket there.
bool IsPrivateFolder(const QString& path) {
  struct stat st {};
  if (lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// The user of the process at the other end of a connected local socket.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred cred{};
  socklen_t size = sizeof cred;
  const int fd = static_cast<int>(socket.socketDescriptor());
  return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == getuid();
}

}  // namespace

CSingleInstance::CSingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {}

CSingleInstance::~CSingleInstance() {
  if (server_) server_->close();
}

QString CSingleInstance::PrivateFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
  const QString own = QDir::tempPath() + "/kestrova-" + QString::number(getuid());
  mkdir(QFile::encodeName(own).constData(), 0700);
  return IsPrivateFolder(own) ? own : QString();
}

QString CSingleInstance::NameFor(const QString& executablePath) {
  const QString folder = PrivateFolder();
  if (folder.isEmpty()) return {};
  return folder + "/" + QFileInfo(executablePath).completeBaseName() + ".instance";
}

bool CSingleInstance::AskRunningToRaise() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  if (!PeerIsThisUser(socket)) return false;
  socket.write(kRaise);
  socket.waitForBytesWritten(kTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool CSingleInstance::Claim() {
  if (name_.isEmpty()) return true;  // no private folder: run alone, unguarded
  if (AskRunningToRaise()) return false;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    // Someone started at the same moment, or a crashed run left its socket.
    if (AskRunningToRaise()) return false;
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) return true;  // run alone, unguarded
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      // Only the same user may bring this window forward.
      if (!PeerIsThisUser(*client)) {
        client->abort();
        client->deleteLater();
        continue;
      }
      const auto take = [this, client] {
        if (client->readAll().contains("raise")) emit raiseRequested();
      };
      connect(client, &QLocalSocket::readyRead, this, take);
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      if (client->bytesAvailable() > 0) take();
    }
  });
  return true;
}
