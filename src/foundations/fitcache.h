#pragma once
// Fits measured once. Fitting a text to its room (a heading to its list
// section, an amount or a heading to its printed cell) measures the text in
// one font after another; the same text in the same room and font always
// fits the same way, so each fit is measured once and kept:
//
//   FitCache<Font, Fit>  fits kept by text, room and font; `Font` is what
//                        the measure depends on besides the text and the
//                        room (a QFont on screen, the face and size on a
//                        printed page), compared by ==
//
// A cache that reaches kLimit fits starts afresh: dragging a list's section
// through every width, or printing a long table of different amounts, would
// otherwise keep every fit ever made.

#include <QHash>
#include <QString>

#include <utility>

template <typename Font, typename Fit>
class FitCache {
public:
    static constexpr qsizetype kLimit = 1024;

    // The fit of `text` in `room` in `font`: the one kept, or measure(),
    // kept for the next time.
    template <typename Measure>
    Fit fit(const QString &text, double room, const Font &font, Measure &&measure)
    {
        Key key{text, room, font};
        const auto known = m_fits.constFind(key);
        if (known != m_fits.constEnd())
            return known.value();
        if (m_fits.size() >= kLimit)
            m_fits.clear();
        ++m_measured;
        Fit fitted = std::forward<Measure>(measure)();
        m_fits.insert(std::move(key), fitted);
        return fitted;
    }

    // Forgets every fit (the font they were measured in changed).
    void clear() { m_fits.clear(); }

    // How many fits were measured (for tests and benchmarks).
    qint64 measured() const { return m_measured; }

private:
    struct Key {
        QString text;
        double room = 0;
        Font font;
        bool operator==(const Key &other) const
        {
            return room == other.room && text == other.text && font == other.font;
        }
        // (The font seldom differs from one fit to the next: equality tells
        // fonts apart, the hash need not.)
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.text, key.room); }
    };
    QHash<Key, Fit> m_fits;
    qint64 m_measured = 0;
};
