#include "app/SingleInstance.h"

#include <pwd.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr int kTimeoutMs = 2000;
const QByteArray kRaise = "raise\n";

QString UserName() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return QString::number(getuid());
}

}  // namespace

CSingleInstance::CSingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {}

CSingleInstance::~CSingleInstance() {
  if (server_) server_->close();
}

QString CSingleInstance::NameFor(const QString& executablePath) {
  return QFileInfo(executablePath).completeBaseName() + "-" + UserName();
}

bool CSingleInstance::AskRunningToRaise() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  socket.write(kRaise);
  socket.waitForBytesWritten(kTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool CSingleInstance::Claim() {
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
