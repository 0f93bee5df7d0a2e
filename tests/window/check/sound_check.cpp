// Checks a recording of a level the bot drove (SDL's disk audio driver: 44.1 kHz stereo floats)
// against the game's sound log (HAULWORKS_SOUND_LOG): the engine's fundamental follows the logged
// speed, the coin pick-ups and the win sting are heard at their times, the peak stays below full
// scale and no stretch of the level is silent.
//   sound_check RECORDING LOG
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double rate = 44100;
constexpr double pi = 3.14159265358979;

using Complex = std::complex<double>;

// In-place radix-2 transform, without scaling. The length must be a power of two; the callers here
// use 4096 and 16384.
void fft(std::vector<Complex>& a) {
    std::size_t n = a.size();
    // Puts the samples in bit-reversed order, which the passes below need. `j` counts up with its
    // bits mirrored: for n = 8, index 1 swaps with 4. The `i < j` test swaps each pair once, as a
    // second swap would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins pairs of transforms of half the length into one of length `len`, with `u`
    // stepping through the roots of unity.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        Complex w(std::cos(2 * pi / double(len)), -std::sin(2 * pi / double(len)));
        for (std::size_t i = 0; i < n; i += len) {
            Complex u(1);
            for (std::size_t k = 0; k < len / 2; ++k, u *= w) {
                Complex x = a[i + k], y = a[i + k + len / 2] * u;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

// Magnitudes of a Hann-windowed block of `n` samples centred on `at`.
std::vector<double> spectrum(const std::vector<float>& s, long at, std::size_t n) {
    std::vector<Complex> a(n);
    long first = at - long(n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        long k = first + long(i);
        // Positions outside the recording count as silence, so a block may hang over either end.
        double x = k >= 0 && k < long(s.size()) ? s[std::size_t(k)] : 0;
        a[i] = x * (0.5 - 0.5 * std::cos(2 * pi * double(i) / double(n - 1)));
    }
    fft(a);
    std::vector<double> m(n / 2);
    for (std::size_t i = 0; i < n / 2; ++i) m[i] = std::abs(a[i]);
    return m;
}

// Sums the squared magnitudes between `lo` and `hi` Hz over half-overlapping blocks that lie
// wholly inside the range. A range shorter than 4096 samples gives 0. Bins are about 10.8 Hz wide,
// so 1350 to 2500 Hz covers bins 125 to 232. The sum grows with the number of blocks, so compare
// only ranges of equal length.
double bandEnergy(const std::vector<float>& s, long from, long to, double lo, double hi) {
    double e = 0;
    const std::size_t n = 4096;
    for (long at = from + long(n / 2); at + long(n / 2) <= to; at += long(n / 2)) {
        auto m = spectrum(s, at, n);
        for (std::size_t i = std::size_t(lo * n / rate); i <= std::size_t(hi * n / rate) && i < m.size(); ++i)
            e += m[i] * m[i];
    }
    return e;
}

// Pearson's correlation, from -1 to 1. `y` needs at least as many values as `x`. A constant or
// empty series gives 0 rather than a division by zero.
double correlation(const std::vector<double>& x, const std::vector<double>& y) {
    double n = double(x.size()), mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

struct Play {
    // Counted in samples per channel, so it indexes the mono mix directly.
    long at;
    std::string what;  // "Object: clip"
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_check RECORDING LOG\n");
        return 2;
    }
    std::ifstream raw(argv[1], std::ios::binary);
    std::vector<float> stereo;
    // The last, short read fails but still delivers bytes, so the loop goes on while `gcount` is
    // above zero. Bytes that do not fill a whole float are dropped.
    for (float buf[4096]; raw.read(reinterpret_cast<char*>(buf), sizeof buf) || raw.gcount() > 0;)
        stereo.insert(stereo.end(), buf, buf + raw.gcount() / long(sizeof(float)));
    std::vector<float> mono(stereo.size() / 2);
    float peak = 0;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
        // The peak is taken per channel, since averaging could hide it: 1.0 on the left and 0 on
        // the right mix to 0.5.
        peak = std::max({peak, std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1])});
    }
    std::ifstream logFile(argv[2]);
    std::vector<std::pair<long, double>> speeds, pitches;
    std::vector<Play> plays;
    for (std::string line; std::getline(logFile, line);) {
        std::istringstream in(line);
        std::string kind;
        long at = 0;
        in >> kind >> at;
        if (kind == "mix") {
            double speed = 0, pitch = 0;
            in >> speed >> pitch;
            // Reversing counts as speed too, hence the absolute value.
            speeds.emplace_back(at, std::fabs(speed));
            pitches.emplace_back(at, pitch);
        } else if (kind == "play") {
            std::string rest;
            // Takes the rest of the line, because the object and clip names are separated by a
            // space.
            std::getline(in >> std::ws, rest);
            plays.push_back({at, rest});
        }
    }
    int failures = 0;
    // A failed check is counted and the run goes on, so one run reports every result; the count
    // decides the exit code.
    auto check = [&](bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        if (!ok) ++failures;
    };
    auto clipOf = [](const std::string& w) { return w.substr(w.find(": ") + 2); };
    // The earliest play of a clip in log order, or -1 when it was not played.
    auto first = [&](const std::string& clip) {
        for (auto& p : plays)
            if (clipOf(p.what) == clip) return p.at;
        return -1L;
    };
    double seconds = double(mono.size()) / rate;
    check(seconds > 20, "the recording holds " + std::to_string(seconds) + " s");

    // The peak: the limiter holds everything below full scale.
    check(peak < 0.99f, "peak " + std::to_string(peak) + " below full scale");

    // The engine: its fundamental (the strongest line between 25 and 200 Hz) against the speed.
    long engineOn = -1, win = first("YouWin");
    for (auto& p : plays)
        if (p.what.rfind("TotalCars", 0) == 0 && clipOf(p.what).rfind("Engine", 0) == 0) {
            engineOn = p.at;
            break;
        }
    check(engineOn >= 0, "the truck's engine started");
    check(win >= 0, "the win sting played");
    if (engineOn >= 0 && win > engineOn) {
        std::vector<double> f0, v, p;
        const std::size_t n = 16384;
        // Windows start one second after the engine and step by half a second. Each reaches 8192
        // samples either side of `at`, so the bound keeps the win sting out of them.
        for (long at = engineOn + long(rate); at + long(n) < win; at += long(rate / 2)) {
            auto m = spectrum(mono, at, n);
            // At about 2.7 Hz a bin, the search runs over bins 9 to 74.
            std::size_t lo = std::size_t(25 * n / rate), hi = std::size_t(200 * n / rate), best = lo;
            for (std::size_t i = lo; i <= hi; ++i)
                if (m[i] > m[best]) best = i;
            f0.push_back(double(best) * rate / double(n));
            // Finds the first entry at or after `at`, which needs the log in time order. The -1
            // sorts before any stored speed, so an entry at exactly `at` is found. Past the last
            // entry the speed counts as 0.
            auto it = std::lower_bound(speeds.begin(), speeds.end(), std::pair<long, double>(at, -1));
            v.push_back(it == speeds.end() ? 0 : it->second);
            auto jt = std::lower_bound(pitches.begin(), pitches.end(), std::pair<long, double>(at, -1));
            p.push_back(jt == pitches.end() ? 0 : jt->second);
        }
        double r = correlation(f0, v);
        double slow = 0, fast = 0;
        int ns = 0, nf = 0;
        // Speeds from 3 to 30 are left out of both averages, but they still count in the
        // correlation.
        for (std::size_t i = 0; i < f0.size(); ++i)
            if (v[i] < 3)
                slow += f0[i], ++ns;
            else if (v[i] > 30)
                fast += f0[i], ++nf;
        std::printf("     engine: %zu windows, idle %.1f Hz, above 30 km/h %.1f Hz\n", f0.size(), ns ? slow / ns : 0,
                    nf ? fast / nf : 0);
        if (std::getenv("SOUND_CHECK_TRACK"))
            for (std::size_t i = 0; i < f0.size(); ++i)
                std::printf("     %6.1f km/h %6.1f Hz, pitch %.2f\n", v[i], f0[i], p[i]);
        // Twenty windows span about ten seconds of driving. A speed that never changes gives a
        // correlation of 0 and fails.
        check(f0.size() >= 20 && r > 0.8,
              "the engine's fundamental follows the speed: correlation " + std::to_string(r));
    }

    // Coins and the win: energy in their bands just after they played, against just before.
    struct Band {
        const char* clip;
        double lo, hi, length;
    } bands[] = {{"CoinHit", 1350, 2500, 0.3},
                 {"CoinHit2", 1350, 2500, 0.3},
                 {"CoinHit3", 1350, 2500, 0.3},
                 {"YouWin", 250, 1100, 1.2}};
    int coins = 0;
    for (auto& b : bands)
        for (auto& p : plays) {
            if (clipOf(p.what) != b.clip) continue;
            long len = long(b.length * rate);
            double after = bandEnergy(mono, p.at, p.at + len, b.lo, b.hi);
            // The same length as the range after, ending 0.1 s before the clip so that its onset
            // stays out. For a coin at 10.0 s, 10.0 to 10.3 s is set against 9.6 to 9.9 s.
            double before = bandEnergy(mono, p.at - len - long(0.1 * rate), p.at - long(0.1 * rate), b.lo, b.hi);
            char what[160];
            std::snprintf(what, sizeof what, "%s at %.2f s: %.1f times the energy of %g-%g Hz before", b.clip,
                          double(p.at) / rate, after / std::max(before, 1e-12), b.lo, b.hi);
            // The fixed floor matters when the range before is silent: three times zero would let
            // the faintest noise pass.
            check(after > 3 * before && after > 1e-3, what);
            if (b.clip[0] == 'C') ++coins;
        }
    // With no coin in the log the loop above checks none, so this keeps such a run from passing.
    check(coins >= 1, "a coin was picked up");

    // Nothing silent: every quarter second from the first sound to the end holds some sound.
    long start = plays.empty() ? 0 : plays.front().at, quiet = 0;
    // With a win, only the two seconds after the sting starts are still searched for silence.
    long end = win >= 0 ? std::min(long(mono.size()), win + long(2 * rate)) : long(mono.size());
    const long q = long(rate / 4);
    for (long at = start; at + q <= end; at += q) {
        double e = 0;
        for (long i = at; i < at + q; ++i) e += double(mono[std::size_t(i)]) * mono[std::size_t(i)];
        // The root mean square of the quarter second, with full scale at 1; a remainder shorter
        // than a quarter is not measured.
        if (std::sqrt(e / double(q)) < 1e-4) ++quiet;
    }
    check(quiet == 0, std::to_string(quiet) + " silent quarter seconds after the first sound");
    std::map<std::string, int> heard;
    for (auto& p : plays) ++heard[clipOf(p.what)];
    std::string list;
    for (auto& [clip, count] : heard) list += " " + clip + "x" + std::to_string(count);
    std::printf("     played:%s\n", list.c_str());
    return failures ? 1 : 0;
}
