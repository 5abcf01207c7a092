// One running program per executable name and user: the first start listens
// on a local socket in a folder private to the user, a later start asks it to
// come forward and gives way (only to a program of the same user).
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

class CSingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit CSingleInstance(QString name, QObject* parent = nullptr);
  ~CSingleInstance() override;

  // The socket path for an executable: its base name inside the user's
  // private folder. Empty when no private folder can be had.
  static QString NameFor(const QString& executablePath);
  // $XDG_RUNTIME_DIR when it is the user's own and closed to others, else a
  // 0700 folder of the user's below the temporary directory; empty when
  // neither can be trusted.
  static QString PrivateFolder();

  // True when this process is the first: it then listens for later starts.
  // False when another one runs: it has been asked to come forward.
  bool Claim();
  const QString& name() const { return name_; }

 signals:
  // A later start asked the running program to come forward.
  void raiseRequested();

 private:
  bool AskRunningToRaise();

  QString name_;
  QLocalServer* server_ = nullptr;
};
