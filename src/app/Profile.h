// The user's profile: sections and keys under the company "Orbenwick" and the
// application "Vantelokade". Every reader supplies its own default.
#pragma once

#include <QString>

class CProfile {
 public:
  CProfile(QString company, QString application);

  // The stored integer, or def when the key is missing or holds no integer.
  int GetProfileInt(const QString& section, const QString& key, int def) const;
  QString GetProfileString(const QString& section, const QString& key, const QString& def) const;
  bool WriteProfileInt(const QString& section, const QString& key, int value);
  bool WriteProfileString(const QString& section, const QString& key, const QString& value);

  const QString& company() const { return company_; }
  const QString& application() const { return application_; }

 private:
  QString company_;
  QString application_;
};

// The application's profile (theApp's).
CProfile& AppProfile();

// Short forms on the application's profile, as the framework spells them.
int GetProfileInt(const QString& section, const QString& key, int def);
QString GetProfileString(const QString& section, const QString& key, const QString& def);
bool WriteProfileInt(const QString& section, const QString& key, int value);
bool WriteProfileString(const QString& section, const QString& key, const QString& value);
