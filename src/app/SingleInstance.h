// One running program per executable name and user: the first start listens
// on a local socket, a later start asks it to come forward and gives way.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

class CSingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit CSingleInstance(QString name, QObject* parent = nullptr);
  ~CSingleInstance() override;

  // The socket name for an executable: its base name and the user.
  static QString NameFor(const QString& executablePath);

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
