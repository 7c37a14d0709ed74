#pragma once
// The names of the fourteen sounds, without playing anything: the settings and
// the preferences' popups need them, the sound player (sounds.h) plays them.

#include <QString>
#include <QStringList>

#include <array>

namespace Sons {

inline constexpr std::array<const char *, 14> kSoundNames = {"Basso", "Blow", "Bottle", "Frog", "Funk",
                                                            "Glass", "Hero", "Morse", "Ping", "Pop",
                                                            "Purr", "Sosumi", "Submarine", "Tink"};

// The fourteen names, in the order the sound popups offer them.
QStringList names();
// The canonical name matching `name` without regard to case (whole name,
// nothing trimmed), or an empty string.
QString canonicalName(const QString &name);

} // namespace Sons
