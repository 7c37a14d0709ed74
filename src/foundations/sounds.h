#pragma once
// The fourteen named sounds of the program. Each is a resource ":/sounds/<Name>.wav"
// reached through the operation of its name (Sons::Basso(), ...), checked at
// first request. Playing always goes through seams::soundSink().

#include <QString>
#include <QStringList>

#include "foundations/soundnames.h"

namespace Sons {

class Son {
public:
    explicit Son(const QString &name);
    QString name() const { return m_name; }
    QString resourcePath() const;          // ":/sounds/<Name>.wav"
    void Play() const;                     // starts it, never waits
private:
    QString m_name;
};

// The sound of that name (any case), or nullptr when the name is none of the
// fourteen or its file is missing from the resources (checked once per run).
const Son *find(const QString &name);

// One operation per sound: the resource, or nullptr when its file is missing.
const Son *Basso();
const Son *Blow();
const Son *Bottle();
const Son *Frog();
const Son *Funk();
const Son *Glass();
const Son *Hero();
const Son *Morse();
const Son *Ping();
const Son *Pop();
const Son *Purr();
const Son *Sosumi();
const Son *Submarine();
const Son *Tink();

// Makes the program's resources (sounds and pictures) available; idempotent.
void InitResources();

// Registers the real sound sink (Qt Multimedia) as seams' default sink.
// The application calls it once at start-up, before any sound is played.
void InstallDefaultSink();

} // namespace Sons
