// The lines another process can send to an instance's socket, and the replies it reads back.
// Input: one line (without its "\n").  Any line the parsers accept must come out of the
// encoder as a line that parses to the same message; and a message built from the input
// encodes to a line of bounded length that its parser accepts exactly when it is in range.

#include "FuzzInput.h"

#include "platform/InstanceProtocol.h"

#include <limits>

namespace {

QByteArrayView WithoutNewline(const QByteArray &line) {
  FUZZ_CHECK(line.endsWith('\n'));
  const QByteArrayView body = QByteArrayView(line).chopped(1);
  FUZZ_CHECK(!body.contains('\n'));
  FUZZ_CHECK(body.size() <= kInstanceMessageMaxLength);
  return body;
}

bool InRange(int v, int min) { return v >= min && v <= kInstanceMaxCoordinate; }
bool InRange(const QRect &r, int minSize) {
  return InRange(r.x(), -kInstanceMaxCoordinate) && InRange(r.y(), -kInstanceMaxCoordinate) && InRange(r.width(), minSize) &&
         InRange(r.height(), minSize);
}

void CheckBuiltMessages(FuzzedDataProvider &in) {
  const auto kind = InstanceRequest::Kind(in.ConsumeIntegralInRange<int>(0, InstanceRequest::Raise));
  InstanceRequest request(kind);
  if (kind == InstanceRequest::Jump)
    request = InstanceRequest::jump(in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>());
  if (kind == InstanceRequest::SetGeometry) {
    const int x = in.ConsumeIntegralInRange<int>(-2 * kInstanceMaxCoordinate, 2 * kInstanceMaxCoordinate);
    const int y = in.ConsumeIntegralInRange<int>(-2 * kInstanceMaxCoordinate, 2 * kInstanceMaxCoordinate);
    const int w = in.ConsumeIntegralInRange<int>(-10, 2 * kInstanceMaxCoordinate);
    const int h = in.ConsumeIntegralInRange<int>(-10, 2 * kInstanceMaxCoordinate);
    request = InstanceRequest::setGeometry(QRect(x, y, w, h));
  }
  const auto parsedRequest = ParseInstanceRequest(WithoutNewline(EncodeInstanceRequest(request)));
  bool valid = true;
  if (kind == InstanceRequest::Jump)
    valid = request.row >= 1 && request.column >= 1;
  if (kind == InstanceRequest::SetGeometry)
    valid = InRange(request.geometry, 1);
  FUZZ_CHECK(parsedRequest.has_value() == valid);
  if (valid)
    FUZZ_CHECK(*parsedRequest == request);

  InstanceReply reply;
  reply.kind = InstanceReply::Kind(in.ConsumeIntegralInRange<int>(0, InstanceReply::Identity));
  if (reply.kind == InstanceReply::Identity) {
    InstanceIdentity &id = reply.identity;
    id.pid = in.ConsumeIntegralInRange<qint64>(-5, qint64(1) << 33);
    id.activatedMs = in.ConsumeIntegral<qint64>();
    const int x = in.ConsumeIntegralInRange<int>(-2 * kInstanceMaxCoordinate, 2 * kInstanceMaxCoordinate);
    const int y = in.ConsumeIntegralInRange<int>(-2 * kInstanceMaxCoordinate, 2 * kInstanceMaxCoordinate);
    const int w = in.ConsumeIntegralInRange<int>(-10, 2 * kInstanceMaxCoordinate);
    const int h = in.ConsumeIntegralInRange<int>(-10, 2 * kInstanceMaxCoordinate);
    id.geometry = QRect(x, y, w, h);
    // Any UTF-16, lone surrogates included: a window caption is whatever the file name was.
    const std::string raw = in.ConsumeRemainingBytesAsString();
    id.caption = QString(reinterpret_cast<const QChar *>(raw.data()), qsizetype(raw.size() / 2));
    // A long caption is repeated past the line's length to reach the cut.
    if (!id.caption.isEmpty() && (raw.size() & 1))
      id.caption = id.caption.repeated(kInstanceMessageMaxLength / id.caption.size() + 1);
  }
  const auto parsedReply = ParseInstanceReply(WithoutNewline(EncodeInstanceReply(reply)));
  const bool replyValid = reply.kind != InstanceReply::Identity ||
                          (reply.identity.pid >= 1 && reply.identity.pid <= std::numeric_limits<int>::max() &&
                           reply.identity.activatedMs >= 0 && InRange(reply.identity.geometry, 0));
  FUZZ_CHECK(parsedReply.has_value() == replyValid);
  if (parsedReply && reply.kind != InstanceReply::Identity)
    FUZZ_CHECK(*parsedReply == reply);
  if (parsedReply && reply.kind == InstanceReply::Identity) {
    const InstanceIdentity &got = parsedReply->identity;
    FUZZ_CHECK(got.pid == reply.identity.pid && got.geometry == reply.identity.geometry &&
               got.activatedMs == reply.identity.activatedMs);
    // The caption is the sent one, or a beginning of it cut at a character boundary; a lone
    // surrogate cannot travel as UTF-8 and arrives replaced.
    bool hasLoneSurrogate = false;
    for (qsizetype i = 0; i < reply.identity.caption.size(); ++i) {
      const QChar c = reply.identity.caption.at(i);
      if (c.isHighSurrogate() && i + 1 < reply.identity.caption.size() && reply.identity.caption.at(i + 1).isLowSurrogate())
        ++i;
      else if (c.isSurrogate())
        hasLoneSurrogate = true;
    }
    if (!hasLoneSurrogate)
      FUZZ_CHECK(reply.identity.caption.startsWith(got.caption));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArrayView line(data, qsizetype(size));

  if (const auto request = ParseInstanceRequest(line)) {
    const QByteArray again = EncodeInstanceRequest(*request);
    const auto reparsed = ParseInstanceRequest(WithoutNewline(again));
    FUZZ_CHECK(reparsed && *reparsed == *request);
    if (request->kind == InstanceRequest::Jump)
      FUZZ_CHECK(request->row >= 1 && request->column >= 1);
    if (request->kind == InstanceRequest::SetGeometry)
      FUZZ_CHECK(InRange(request->geometry, 1));
  }
  if (const auto reply = ParseInstanceReply(line)) {
    const QByteArray again = EncodeInstanceReply(*reply);
    // The encoder writes no longer line than it was sent: the caption is never cut here.
    FUZZ_CHECK(again.size() <= line.size() + 1);
    const auto reparsed = ParseInstanceReply(WithoutNewline(again));
    FUZZ_CHECK(reparsed && *reparsed == *reply);
  }

  FuzzedDataProvider provider(data, size);
  CheckBuiltMessages(provider);
  return 0;
}
