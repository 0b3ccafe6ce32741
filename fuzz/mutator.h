#pragma once
// The driver's mutations: input i is a seed, or a seed put through 1 to 16
// mutations drawn from (seed, i) alone, so any input can be made again.
// Half of them are blind (bits, bytes, interesting integers, cuts, splices);
// where the target names its format's structure, the other half follow it:
// a count, length or offset set to a value its reader decides on, a record
// repeated, dropped, swapped or taken from another seed, a word of the
// format inserted, swapped or repeated, or (where the target can) the input
// rewritten whole with one of its parts changed and the rest kept consistent.
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <random>

#include "fuzztarget.h"

namespace tamsel::fuzz {

inline constexpr qsizetype kMaxInputBytes = 4 * 1024 * 1024;

class Mutator {
public:
    // blind: the byte-level mutations alone (to compare with the structured ones).
    Mutator(const FuzzTarget& target, const QList<QByteArray>& seeds, quint64 seed, bool blind = false)
        : m_target(target), m_seeds(seeds), m_seed(seed), m_blind(blind) {}

    QByteArray input(int index) {
        if (index < m_seeds.size()) return m_seeds[index];
        m_rng.seed(m_seed * 0x9E3779B97F4A7C15ull ^ quint64(index) * 0xD1B54A32D192ED03ull);
        QByteArray data = m_seeds[below(m_seeds.size())];
        const int rounds = below(4) == 0 ? 1 + below(16) : 1 + below(4);
        const bool structured =
            !m_blind && (m_target.layout || !m_target.tokens.isEmpty() || m_target.rewrite);
        for (int r = 0; r < rounds; ++r) {
            // Half the rounds follow the format's structure where it is named.
            if (structured && below(2) == 0)
                mutateStructured(data);
            else
                mutate(data);
        }
        if (data.size() > kMaxInputBytes) data.truncate(kMaxInputBytes);
        return data;
    }

private:
    int below(qsizetype n) { return n <= 0 ? 0 : int(m_rng() % quint64(n)); }

    // Offsets near the start hold the counts and lengths of most formats.
    qsizetype offset(const QByteArray& d, int width) {
        const qsizetype room = d.size() - width + 1;
        if (room <= 0) return -1;
        if (below(2) == 0) return below(std::min<qsizetype>(room, 64));
        const qsizetype at = below(room);
        return below(2) == 0 ? at - at % width : at;
    }

    void put(QByteArray& d, qsizetype at, quint64 v, int width) {
        for (int b = 0; b < width; ++b) d[at + b] = char((v >> (8 * b)) & 0xFF);
    }

    quint64 interesting(const QByteArray& d) {
        static const quint64 values[] = {
            0,        1,       2,          3,          4,          7,          8,          15,        16,
            31,       32,      36,         44,         63,         64,         127,        128,       255,
            256,      511,     1000,       1024,       4096,       32767,      32768,      65535,     65536,
            0x7FFFFF, 1 << 24, 0x3FFFFFFF, 0x40000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
        const int pick = below(std::size(values) + 3);
        if (pick == int(std::size(values))) return quint64(d.size());
        if (pick == int(std::size(values)) + 1) return quint64(d.size() + 1);
        if (pick == int(std::size(values)) + 2) return quint64(std::max<qsizetype>(0, d.size() - 1));
        return values[pick];
    }

    void mutate(QByteArray& d) {
        static const char special[] = {'\r',   '\n', '\0', '/', '\\', ':', '.', '\x07', '\x7F', '\xFF',
                                       '\x80', '"',  '<',  '&', ',',  '@', '%', ' ',    '\t',   '='};
        switch (below(13)) {
            case 0: {  // flip a bit
                if (d.isEmpty()) break;
                const qsizetype at = below(d.size());
                d[at] = char(d[at] ^ (1 << below(8)));
                break;
            }
            case 1:  // a random byte
                if (!d.isEmpty()) d[below(d.size())] = char(below(256));
                break;
            case 2:  // a byte of the formats' own signs
                if (!d.isEmpty()) d[below(d.size())] = special[below(sizeof special)];
                break;
            case 3:
            case 4: {  // an interesting 16- or 32-bit value, little-endian
                const int width = below(3) == 0 ? 2 : 4;
                const qsizetype at = offset(d, width);
                if (at >= 0) put(d, at, interesting(d), width);
                break;
            }
            case 5: {  // a count or length nudged
                const qsizetype at = offset(d, 4);
                if (at < 0) break;
                quint32 v = 0;
                for (int b = 0; b < 4; ++b) v |= quint32(uchar(d[at + b])) << (8 * b);
                v += quint32(below(33) - 16);
                put(d, at, v, 4);
                break;
            }
            case 6: {  // a chunk removed
                if (d.isEmpty()) break;
                const qsizetype at = below(d.size());
                d.remove(at, 1 + below(std::min<qsizetype>(d.size() - at, 256)));
                break;
            }
            case 7: {  // random bytes inserted
                QByteArray chunk(1 + below(64), '\0');
                for (char& c : chunk) c = char(below(256));
                d.insert(below(d.size() + 1), chunk);
                break;
            }
            case 8: {  // a chunk repeated
                if (d.isEmpty()) break;
                const qsizetype at = below(d.size());
                const QByteArray chunk = d.mid(at, 1 + below(std::min<qsizetype>(d.size() - at, 512)));
                for (int n = 1 + below(4); n > 0; --n) d.insert(below(d.size() + 1), chunk);
                break;
            }
            case 9:  // cut short
                d.truncate(below(d.size() + 1));
                break;
            case 10: {  // spliced with another seed
                const QByteArray& other = m_seeds[below(m_seeds.size())];
                if (other.isEmpty()) break;
                const qsizetype from = below(other.size());
                const QByteArray part = other.mid(from, 1 + below(other.size() - from));
                const qsizetype at = below(d.size() + 1);
                d = d.left(at) + part + d.mid(at + below(part.size() + 1));
                break;
            }
            case 11: {  // a chunk copied over another place
                if (d.size() < 2) break;
                const qsizetype from = below(d.size()), to = below(d.size());
                const qsizetype n = std::min(d.size() - std::max(from, to), qsizetype(1 + below(64)));
                const QByteArray chunk = d.mid(from, n);
                for (qsizetype k = 0; k < chunk.size(); ++k) d[to + k] = chunk[k];
                break;
            }
            default:  // a sign inserted
                d.insert(below(d.size() + 1), special[below(sizeof special)]);
                break;
        }
    }

    // --- The format's own fields, records and words.

    // A value a reader decides on for a field of the role: the edges of the
    // input and of the field's width, the field's own value nudged, and the
    // places of the input's other fields and records.
    quint64 fieldValue(const QByteArray& d, const LayoutField& f, const InputLayout& l) {
        const quint64 current = readLe(d, f.at, f.width);
        const quint64 widest = f.width >= 4 ? 0xFFFFFFFFull : (1ull << (8 * f.width)) - 1;
        const quint64 half = widest >> 1;
        switch (below(4)) {
            case 0: {  // the field's own value nudged or doubled
                const quint64 nudged[] = {current + 1, current - 1, current * 2, current / 2, current + 8,
                                          current - 8, current ^ (half + 1)};
                return nudged[below(std::size(nudged))];
            }
            case 1: {  // the edges of the width
                const quint64 edges[] = {0, 1, half, half + 1, widest, widest - 1};
                return edges[below(std::size(edges))];
            }
            default:
                break;
        }
        switch (f.role) {
            case FieldRole::Count: {
                const quint64 counts[] = {quint64(l.records.size()), quint64(l.records.size() + 1),
                                          quint64(std::max<qsizetype>(0, l.records.size() - 1)), 2, 3,
                                          quint64(d.size()), 0x10000, 0x4000000};
                return counts[below(std::size(counts))];
            }
            case FieldRole::Length: {
                const quint64 rest = quint64(std::max<qsizetype>(0, d.size() - f.at - f.width));
                const quint64 lengths[] = {rest, rest + 1, rest - 1, quint64(d.size()), quint64(d.size()) + 1,
                                           quint64(f.at), 0x7FFFFFF0};
                return lengths[below(std::size(lengths))];
            }
            case FieldRole::Offset: {
                if (below(2) == 0 && !l.records.isEmpty()) {
                    const LayoutRecord& r = l.records[below(l.records.size())];
                    return quint64(r.at + below(3) - 1);
                }
                if (below(2) == 0 && !l.fields.isEmpty()) return quint64(l.fields[below(l.fields.size())].at);
                const quint64 places[] = {quint64(d.size()), quint64(d.size()) + 1, quint64(d.size()) - 1,
                                          quint64(d.size()) - 4, quint64(f.at), current | 0x80000000u};
                return places[below(std::size(places))];
            }
            case FieldRole::Value:
                return interesting(d);
        }
        return current;
    }

    void mutateStructured(QByteArray& d) {
        // Half of them rewrite the input whole where the target knows how.
        if (m_target.rewrite && below(2) == 0) {
            d = m_target.rewrite(d, m_rng());
            return;
        }
        const InputLayout l = m_target.layout ? m_target.layout(d) : InputLayout{};
        const bool tokens = !m_target.tokens.isEmpty();
        const int kinds = 2 + (tokens ? 1 : 0);
        const int kind = below(kinds);
        if (kind == 0 && !l.fields.isEmpty()) {
            // One field, or a few of the same role at once (a table's counts).
            const int times = below(4) == 0 ? 1 + below(4) : 1;
            for (int k = 0; k < times; ++k) {
                const LayoutField& f = l.fields[below(l.fields.size())];
                if (f.at >= 0 && f.at + f.width <= d.size()) put(d, f.at, fieldValue(d, f, l), f.width);
            }
            return;
        }
        if (kind == 1 && !l.records.isEmpty()) {
            mutateRecords(d, l);
            return;
        }
        if (tokens) {
            mutateTokens(d);
            return;
        }
        mutate(d);
    }

    void mutateRecords(QByteArray& d, const InputLayout& l) {
        const LayoutRecord r = l.records[below(l.records.size())];
        if (r.at < 0 || r.at + r.size > d.size()) return;
        switch (below(6)) {
            case 0:  // repeated
                d.insert(r.at + r.size, d.mid(r.at, r.size).repeated(1 + below(3)));
                break;
            case 1:  // dropped
                d.remove(r.at, r.size);
                break;
            case 2: {  // swapped with another record
                const LayoutRecord o = l.records[below(l.records.size())];
                if (o.at == r.at || o.at + o.size > d.size()) break;
                const LayoutRecord lo = r.at < o.at ? r : o;
                const LayoutRecord hi = r.at < o.at ? o : r;
                if (lo.at + lo.size > hi.at) break;
                d = d.left(lo.at) + d.mid(hi.at, hi.size) + d.mid(lo.at + lo.size, hi.at - lo.at - lo.size) +
                    d.mid(lo.at, lo.size) + d.mid(hi.at + hi.size);
                break;
            }
            case 3: {  // a record of another seed put in its place or beside it
                const QByteArray& other = m_seeds[below(m_seeds.size())];
                const InputLayout ol = m_target.layout ? m_target.layout(other) : InputLayout{};
                if (ol.records.isEmpty()) break;
                const LayoutRecord o = ol.records[below(ol.records.size())];
                const QByteArray part = other.mid(o.at, o.size);
                if (below(2) == 0)
                    d = d.left(r.at) + part + d.mid(r.at + r.size);
                else
                    d.insert(r.at, part);
                break;
            }
            case 4:  // cut inside the record
                d.truncate(r.at + below(r.size + 1));
                break;
            default:  // its bytes reversed or overwritten with one value
                if (below(2) == 0)
                    std::reverse(d.begin() + r.at, d.begin() + r.at + r.size);
                else
                    std::fill(d.begin() + r.at, d.begin() + r.at + r.size, below(2) ? '\0' : '\xFF');
                break;
        }
    }

    void mutateTokens(QByteArray& d) {
        const QByteArray& token = m_target.tokens[below(m_target.tokens.size())];
        switch (below(3)) {
            case 0:  // inserted
                d.insert(below(d.size() + 1), token);
                break;
            case 1: {  // one word of the format put in place of another
                const QByteArray& old = m_target.tokens[below(m_target.tokens.size())];
                const qsizetype at = d.indexOf(old, below(d.size() + 1));
                const qsizetype found = at >= 0 ? at : d.indexOf(old);
                if (found >= 0) d.replace(found, old.size(), token);
                else d.insert(below(d.size() + 1), token);
                break;
            }
            default: {  // repeated many times (nesting, long runs)
                d.insert(below(d.size() + 1), token.repeated(2 + below(200)));
                break;
            }
        }
    }

    const FuzzTarget& m_target;
    const QList<QByteArray>& m_seeds;
    quint64 m_seed;
    bool m_blind = false;
    std::mt19937_64 m_rng;
};


}  // namespace tamsel::fuzz
