/*
 * Reads and writes integer and string values of the user's settings at section/key paths, opening
 * a fresh QSettings store on every call so nothing is cached between calls. Readers return the
 * caller's default when a key is absent or unreadable. Writers flush at once and report whether
 * the store accepted the write. The free functions forward to one application profile, built on
 * first use from names in the string resources.
 */
#include "app/Profile.h"

#include <QSettings>

#include "resources/resources.h"

CProfile::CProfile(QString company, QString application)
    : company_(std::move(company)), application_(std::move(application)) {}

namespace {

// Joins section and key into a QSettings group path: "View" and "Zoom" give "View/Zoom".
QString Path(const QString& section, const QString& key) { return section + '/' + key; }

// A hand-edited value with commas comes back from the settings file as a list.
QString AsText(const QVariant& value) {
  // A hand-edited 1,2 reads back as the text "1,2" instead of a two-item list.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
  return value.toString();
}

}  // namespace

int CProfile::GetProfileInt(const QString& section, const QString& key, int def) const {
  const QSettings settings(company_, application_);
  const QVariant value = settings.value(Path(section, key));
  if (!value.isValid()) return def;
  bool ok = false;
  // Stored as 32 bits: colours above 0x7FFFFFFF read back as the same bits.
  const qlonglong n = AsText(value).trimmed().toLongLong(&ok);
  // Takes both signed and unsigned 32-bit text: "4294967295" and "-1" both end as the bits
  // 0xFFFFFFFF, that is -1. Text such as "abc" or "5000000000" gives def.
  if (!ok || n < INT32_MIN || n > UINT32_MAX) return def;
  return static_cast<int>(static_cast<quint32>(n));
}

QString CProfile::GetProfileString(const QString& section, const QString& key,
                                   const QString& def) const {
  const QSettings settings(company_, application_);
  const QVariant value = settings.value(Path(section, key));
  return value.isValid() ? AsText(value) : def;
}

bool CProfile::WriteProfileInt(const QString& section, const QString& key, int value) {
  QSettings settings(company_, application_);
  settings.setValue(Path(section, key), value);
  // Writing now means status() reports the result of this write.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

bool CProfile::WriteProfileString(const QString& section, const QString& key,
                                  const QString& value) {
  QSettings settings(company_, application_);
  settings.setValue(Path(section, key), value);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

CProfile& AppProfile() {
  static CProfile profile(res::LoadString(IDS_COMPANY_KEY), res::LoadString(AFX_IDS_APP_TITLE));
  return profile;
}

int GetProfileInt(const QString& section, const QString& key, int def) {
  return AppProfile().GetProfileInt(section, key, def);
}
QString GetProfileString(const QString& section, const QString& key, const QString& def) {
  return AppProfile().GetProfileString(section, key, def);
}
bool WriteProfileInt(const QString& section, const QString& key, int value) {
  return AppProfile().WriteProfileInt(section, key, value);
}
bool WriteProfileString(const QString& section, const QString& key, const QString& value) {
  return AppProfile().WriteProfileString(section, key, value);
}
