// DetectBufferEncoding: byte-order marks, ISO-2022-JP escapes, then four validity checks
// (Shift-JIS, EUC-JP, UTF-8, UTF-7) that each keep a score.  Every check is a resumable
// linear scan; they take turns over cache-sized chunks so a large buffer is read from memory
// once while each check keeps its own tight loop.

#include "document/TextEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using u8 = std::uint8_t;

struct CheckState {
  std::size_t pos = 0;
  std::uint64_t score = 0;
  bool failed = false;
};

inline bool in(u8 x, u8 lo, u8 hi) { return u8(x - lo) <= u8(hi - lo); }

// First index in [i, end) holding a byte >= 0x80, or end.
inline std::size_t skipAscii(const u8 *b, std::size_t i, std::size_t end) {
#if defined(__SSE2__)
  while (i + 32 <= end) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i + 16));
    const unsigned mask = unsigned(_mm_movemask_epi8(lo)) | (unsigned(_mm_movemask_epi8(hi)) << 16);
    if (mask)
      return i + std::size_t(__builtin_ctz(mask));
    i += 32;
  }
#endif
  while (i + 8 <= end) {
    std::uint64_t w;
    std::memcpy(&w, b + i, 8);
    w &= 0x8080808080808080ull;
    if (w)
      return i + std::size_t(__builtin_ctzll(w) >> 3);
    i += 8;
  }
  while (i < end && b[i] < 0x80)
    ++i;
  return i;
}

#if defined(__SSE2__)
// Byte-class masks over 16 bytes (unsigned comparisons built from saturating subtraction).
inline __m128i atLeast(__m128i v, u8 k) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(_mm_set1_epi8(char(k)), v), _mm_setzero_si128());
}
inline __m128i between(__m128i v, u8 lo, u8 hi) {
  const __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8(char(lo)));
  return _mm_cmpeq_epi8(_mm_subs_epu8(shifted, _mm_set1_epi8(char(hi - lo))), _mm_setzero_si128());
}
inline bool isAscii64(const u8 *p) {
  const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)));
  const __m128i c = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 48)));
  return _mm_movemask_epi8(_mm_or_si128(a, c)) == 0;
}
inline std::uint64_t bits(__m128i m) { return std::uint64_t(unsigned(_mm_movemask_epi8(m))); }

// Shift-JIS over 64-byte blocks.  Whether a byte is a lead depends on everything before it,
// but only through runs of lead-capable bytes: in such a run the leads sit at even offsets
// from its start, and a byte right after a lead is a trail.  That is the same problem as
// finding escaped characters after runs of backslashes, solved with one carrying addition.
// Starts at a character boundary; returns at one, with the blocks' scores added, just before
// the first block that holds an error (left to the byte-wise loop) or the last full block.
std::size_t shiftJISBlocks(const u8 *b, std::size_t i, std::size_t end, std::uint64_t &score) {
  constexpr std::uint64_t kEven = 0x5555555555555555ull;
  std::uint64_t trailCarry = 0;  // 1 when the byte at i is the trail of a lead before it
  while (i + 64 <= end) {
    if (!trailCarry && isAscii64(b + i)) {
      i += 64;
      continue;
    }
    _mm_prefetch(reinterpret_cast<const char *>(b + i + 1024), _MM_HINT_T0);
    std::uint64_t leadable = 0, trailOK = 0, singleOK = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i + 16 * k));
      leadable |= bits(_mm_or_si128(between(v, 0x81, 0x9F), between(v, 0xE0, 0xFC))) << (16 * k);
      trailOK |= bits(_mm_or_si128(between(v, 0x40, 0x7E), between(v, 0x80, 0xFC))) << (16 * k);
      singleOK |= (bits(between(v, 0xA1, 0xDF)) | (~bits(v) & 0xFFFF)) << (16 * k);
    }
    const std::uint64_t candidates = leadable & ~trailCarry;
    const std::uint64_t followsLead = (candidates << 1) | trailCarry;
    const std::uint64_t oddStarts = candidates & ~kEven & ~followsLead;
    std::uint64_t evenRuns;
    const bool carryOut = __builtin_add_overflow(oddStarts, candidates, &evenRuns);
    const std::uint64_t trail = (kEven ^ (evenRuns << 1)) & followsLead;
    const std::uint64_t lead = candidates & ~trail;
    const std::uint64_t bad = (trail & ~trailOK) | (~lead & ~trail & ~singleOK);
    if (bad)
      break;
    score += 2 * std::uint64_t(__builtin_popcountll(lead));
    trailCarry = carryOut ? 1 : 0;
    i += 64;
  }
  if (trailCarry) {  // step back onto the lead whose trail starts the next block
    --i;
    score -= 2;
  }
  return i;
}

// UTF-8 over 16-byte blocks: a byte must be a continuation exactly when one of the three
// bytes before it is a lead that reaches it.  Every byte >= 0x80 of a complete sequence adds
// one to the score, which sums to the sequence lengths.  Needs i >= 3; starts at a character
// boundary and returns at one, like shiftJISBlocks.
std::size_t utf8Blocks(const u8 *b, std::size_t i, std::size_t end, std::uint64_t &score) {
  const __m128i contMask = _mm_set1_epi8(char(0xC0)), contBits = _mm_set1_epi8(char(0x80));
  const std::size_t start = i;
  while (i + 16 <= end) {
    if (i + 64 <= end && b[i - 1] < 0xC0 && b[i - 2] < 0xE0 && b[i - 3] < 0xF0 && isAscii64(b + i)) {
      i += 64;
      continue;
    }
    _mm_prefetch(reinterpret_cast<const char *>(b + i + 1024), _MM_HINT_T0);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
    const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i - 1));
    const __m128i p2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i - 2));
    const __m128i p3 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i - 3));
    const __m128i reached = _mm_or_si128(_mm_or_si128(atLeast(p1, 0xC0), atLeast(p2, 0xE0)), atLeast(p3, 0xF0));
    const __m128i isCont = _mm_cmpeq_epi8(_mm_and_si128(v, contMask), contBits);
    const __m128i bad = _mm_or_si128(_mm_xor_si128(reached, isCont), atLeast(v, 0xF8));
    if (_mm_movemask_epi8(bad))
      break;
    score += std::uint64_t(__builtin_popcount(unsigned(_mm_movemask_epi8(v))));
    i += 16;
  }
  // Step back onto the lead of a sequence the last block cut, taking back its counted bytes.
  if (i > start) {
    std::size_t back = 1;
    while (back < 4 && (b[i - back] & 0xC0) == 0x80)
      ++back;
    const u8 lead = b[i - back];
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (back < 4 && length > back) {
      score -= back;
      i -= back;
    }
  }
  return i;
}
#endif

// The checks below share one shape: `end` bounds where a character may start, `n` (the
// buffer size) bounds what it may read; a character cut off at `n` is accepted unscored.

void checkShiftJIS(CheckState &st, const u8 *b, std::size_t end, std::size_t n) {
  std::size_t i = st.pos;
  std::uint64_t score = st.score;
#if defined(__SSE2__)
  i = shiftJISBlocks(b, i, end, score);
#endif
  while (i < end) {
    const u8 x = b[i];
    if (x < 0x80) {
      i = skipAscii(b, i + 1, end);
    } else if (in(x, 0xA1, 0xDF)) {
      ++i;
    } else if (in(x, 0x81, 0x9F) || in(x, 0xE0, 0xFC)) {
      if (i + 1 >= n) {
        i = n;
        break;
      }
      const u8 y = b[i + 1];
      if (!(in(y, 0x40, 0x7E) || in(y, 0x80, 0xFC))) {
        st.failed = true;
        break;
      }
      score += 2;
      i += 2;
    } else {
      st.failed = true;
      break;
    }
  }
  st.pos = i;
  st.score = score;
}

void checkEUCJP(CheckState &st, const u8 *b, std::size_t end, std::size_t n) {
  std::size_t i = st.pos;
  std::uint64_t score = st.score;
  while (i < end) {
    const u8 x = b[i];
    if (x < 0x80) {
      i = skipAscii(b, i + 1, end);
      continue;
    }
    // Lead byte, range of the bytes that follow, how many follow.
    u8 lo = 0xA1, hi = 0xFE;
    std::size_t follow = 1;
    if (x == 0x8E) {
      hi = 0xDF;
    } else if (x == 0x8F) {
      follow = 2;
    } else if (!in(x, 0xA1, 0xFE)) {
      st.failed = true;
      break;
    }
    const std::size_t present = (i + follow < n) ? follow : n - 1 - i;
    bool ok = true;
    for (std::size_t k = 1; k <= present; ++k)
      ok = ok && in(b[i + k], lo, hi);
    if (!ok) {
      st.failed = true;
      break;
    }
    if (present == follow)
      score += follow + 1;
    i += follow + 1;
  }
  st.pos = i < n ? i : n;
  st.score = score;
}

void checkUTF8(CheckState &st, const u8 *b, std::size_t end, std::size_t n) {
  std::size_t i = st.pos;
  std::uint64_t score = st.score;
  // The blocks look three bytes back, so they take over once the first characters are done;
  // a block with an error is left to the byte-wise steps, which then stop inside it.
  bool blocksDone = false;
  while (i < end) {
#if defined(__SSE2__)
    if (!blocksDone && i >= 3) {
      blocksDone = true;
      i = utf8Blocks(b, i, end, score);
      continue;
    }
#endif
    const u8 x = b[i];
    if (x < 0x80) {
      i = skipAscii(b, i + 1, end);
      continue;
    }
    std::size_t length;
    if (in(x, 0xE0, 0xEF))  // the common case for Japanese
      length = 3;
    else if (in(x, 0xC0, 0xDF))
      length = 2;
    else if (in(x, 0xF0, 0xF7))
      length = 4;
    else {
      st.failed = true;
      break;
    }
    const std::size_t present = (i + length <= n) ? length : n - i;
    bool ok = true;
    for (std::size_t k = 1; k < present; ++k)
      ok = ok && (b[i + k] & 0xC0) == 0x80;
    if (!ok) {
      st.failed = true;
      break;
    }
    if (present == length)
      score += length;
    i += length;
  }
  st.pos = i < n ? i : n;
  st.score = score;
}

// Classes for the UTF-7 check.
enum : u8 { u7Plain = 0, u7Base64 = 1, u7Plus = 2, u7Minus = 3, u7Bad = 4 };

constexpr std::array<u8, 256> makeUtf7Classes() {
  std::array<u8, 256> t{};
  for (int c = 0x80; c < 256; ++c)
    t[c] = u7Bad;
  for (char c : {'!', '"', '#', '$', '%', '&', '*', ';', '<', '=', '>', '@', '[', '\\', ']',
                 '^', '_', '`', '{', '|', '}', '~'})
    t[u8(c)] = u7Bad;
  for (int c = 'A'; c <= 'Z'; ++c)
    t[c] = u7Base64;
  for (int c = 'a'; c <= 'z'; ++c)
    t[c] = u7Base64;
  for (int c = '0'; c <= '9'; ++c)
    t[c] = u7Base64;
  t[u8('/')] = u7Base64;
  t[u8('+')] = u7Plus;
  t[u8('-')] = u7Minus;
  return t;
}
constexpr std::array<u8, 256> kUtf7 = makeUtf7Classes();

// First index in [i, end) whose byte is "+" or fails the check outside a base-64 run.
inline std::size_t skipUtf7Plain(const u8 *b, std::size_t i, std::size_t end) {
#if defined(__SSE2__)
  // Stops at bytes >= 0x80 and at 0x21-0x26, 0x2A-0x2B, 0x3B-0x3E, 0x40, 0x5B-0x60, 0x7B-0x7E.
  auto range = [](__m128i v, char lo, char hi) {
    return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(lo - 1))),
                         _mm_cmplt_epi8(v, _mm_set1_epi8(char(hi + 1))));
  };
  while (i + 16 <= end) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
    __m128i stop = _mm_or_si128(range(v, 0x21, 0x26), range(v, 0x2A, 0x2B));
    stop = _mm_or_si128(stop, range(v, 0x3B, 0x3E));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8(0x40)));
    stop = _mm_or_si128(stop, range(v, 0x5B, 0x60));
    stop = _mm_or_si128(stop, range(v, 0x7B, 0x7E));
    const unsigned mask = unsigned(_mm_movemask_epi8(stop)) | unsigned(_mm_movemask_epi8(v));
    if (mask)
      return i + std::size_t(__builtin_ctz(mask));
    i += 16;
  }
#endif
  while (i < end && (kUtf7[b[i]] == u7Plain || kUtf7[b[i]] == u7Base64 || kUtf7[b[i]] == u7Minus))
    ++i;
  return i;
}

struct Utf7State : CheckState {
  bool inRun = false;
};

void checkUTF7(Utf7State &st, const u8 *b, std::size_t end) {
  std::size_t i = st.pos;
  std::uint64_t score = st.score;
  bool inRun = st.inRun;
  while (i < end) {
    if (!inRun) {
      i = skipUtf7Plain(b, i, end);
      if (i >= end)
        break;
      if (kUtf7[b[i]] != u7Plus) {
        st.failed = true;
        break;
      }
      inRun = true;  // the "+" itself is scored below as a base-64 byte
    }
    const u8 c = kUtf7[b[i]];
    if (c == u7Minus) {
      inRun = false;
    } else if (c == u7Base64 || c == u7Plus) {
      score += 2;
    } else {
      st.failed = true;
      break;
    }
    ++i;
  }
  st.pos = i;
  st.score = score;
  st.inRun = inRun;
}

int detectMark(const u8 *b, std::size_t n) {
  if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
    return teUTF32LE;
  if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
    return teUTF32BE;
  if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
    return teUTF16LE;
  if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
    return teUTF16BE;
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    return teUTF8BOM;
  return teUndecided;
}

bool startsWith(const u8 *b, std::size_t i, std::size_t n, const char *seq, std::size_t len) {
  return i + len <= n && std::memcmp(b + i, seq, len) == 0;
}


// Whether an ISO-2022-JP escape occurs before the first byte >= 0x80.
bool findJisEscape(const u8 *b, std::size_t n) {
  static constexpr struct { const char *seq; std::size_t len; } kEscapes[] = {
      {"\x1B(B", 3}, {"\x1B(J", 3}, {"\x1B(I", 3}, {"\x1B$@", 3},
      {"\x1B$B", 3}, {"\x1B$(D", 4}, {"\x1B&@\x1B$B", 6},
  };
  const std::size_t asciiEnd = skipAscii(b, 0, n);
  for (const u8 *p = b; (p = static_cast<const u8 *>(std::memchr(p, 0x1B, std::size_t(b + asciiEnd - p))));
       ++p) {
    const std::size_t i = std::size_t(p - b);
    for (const auto &e : kEscapes)
      if (startsWith(b, i, n, e.seq, e.len))
        return true;
  }
  return false;
}

constexpr std::size_t kChunk = 32 * 1024;

}  // namespace

int DetectBufferEncoding(const char *data, std::size_t n, unsigned skip) {
  if (n == 0)
    return teUndecided;
  const u8 *b = reinterpret_cast<const u8 *>(data);

  if (!(skip & skipBOM)) {
    const int mark = detectMark(b, n);
    if (mark != teUndecided)
      return mark;
  }
  if (!(skip & skipJIS) && findJisEscape(b, n))
    return teJIS;

  // A skipped check counts as failed with score 0.
  CheckState sjis, euc, utf8;
  Utf7State utf7;
  sjis.failed = skip & skipShiftJIS;
  euc.failed = skip & skipEUCJP;
  utf8.failed = skip & skipUTF8;
  utf7.failed = skip & skipUTF7;

  for (std::size_t start = 0; start < n; start += kChunk) {
    const std::size_t end = n - start > kChunk ? start + kChunk : n;
    if (!sjis.failed)
      checkShiftJIS(sjis, b, end, n);
    if (!euc.failed)
      checkEUCJP(euc, b, end, n);
    if (!utf8.failed)
      checkUTF8(utf8, b, end, n);
    if (!utf7.failed)
      checkUTF7(utf7, b, end);
    if (sjis.failed && euc.failed && utf8.failed && utf7.failed)
      break;
  }

  const CheckState *checks[] = {&euc, &sjis, &utf8, &utf7};
  const int results[] = {teEUCJP, teShiftJIS, teUTF8, teUTF7};
  for (int k = 0; k < 4; ++k) {
    if (checks[k]->failed)
      continue;
    bool highest = true;
    for (int other = 0; other < 4; ++other)
      if (other != k && checks[other]->score >= checks[k]->score)
        highest = false;
    if (highest)
      return results[k];
  }
  return teUndecided;
}
