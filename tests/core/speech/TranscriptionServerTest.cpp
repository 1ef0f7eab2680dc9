#include "VeskoCore/speech/TranscriptionServer.h"

#include "VeskoCore/library/VeskoError.h"
#include "VeskoCore/speech/CurlTransport.h"
#include "VeskoCore/speech/Wave.h"
#include "tests/core/speech/FakeNetwork.h"
#include "tests/core/speech/OpenRouterCalls.h"
#include "tests/fakes/LoopbackServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace vesko {
namespace {

constexpr auto heardWords = R"({"text":" hello \n"})";

// The only part of a form with that name: its headers and its content.
std::optional<std::string> partOf(const std::string& form, const std::string& name)
{
    const auto head = form.find("name=\"" + name + "\"");
    if (head == std::string::npos)
        return std::nullopt;
    const auto begin = form.find("\r\n\r\n", head) + 4;
    const auto boundary = "\r\n" + form.substr(0, form.find("\r\n"));
    return form.substr(begin, form.find(boundary, begin) - begin);
}

TEST(TranscriptionServer, IsReachedSafelyOrNotAtAll)
{
    const struct {
        std::string address;
        std::optional<std::string> endpoint;
    } rows[] = {
        { "https://api.example.com", "https://api.example.com/v1/audio/transcriptions" },
        { " https://api.example.com/v1/ ", "https://api.example.com/v1/audio/transcriptions" },
        { "https://example.com/openai/v1", "https://example.com/openai/v1/audio/transcriptions" },
        { "http://127.0.0.1:8080", "http://127.0.0.1:8080/v1/audio/transcriptions" },
        { "http://localhost:8000/v1", "http://localhost:8000/v1/audio/transcriptions" },
        { "http://[::1]:9000", "http://[::1]:9000/v1/audio/transcriptions" },
        { "http://192.168.1.2:8080", {} },
        { "http://example.com", {} },
        { "http://localhost.example.com", {} },
        { "http://127.0.0.1.example.com", {} },
        { "https://me:secret@example.com", {} },
        { "http://127.0.0.1@example.com", {} },
        { "https://example.com?key=1", {} },
        { "https://example.com/#x", {} },
        { "ftp://127.0.0.1", {} },
        { "file:///etc/passwd", {} },
        { "example.com", {} },
        { "", {} },
        { "https://", {} },
        { "https://a b", {} },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TranscriptionServer::endpoint(row.address), row.endpoint) << row.address;
        if (!row.endpoint) {
            FakeNetwork network;
            EXPECT_EQ(failure([&] {
                TranscriptionServer({ row.address, "m" }, network.transport())
                    .transcribe("x", "en", "", {});
            }),
                VeskoError::notFound)
                << row.address;
            EXPECT_TRUE(network.requests.empty()) << row.address;
        }
    }
    EXPECT_TRUE(TranscriptionServer::isLocal("http://localhost:1"));
    EXPECT_TRUE(TranscriptionServer::isLocal("https://127.0.0.1"));
    EXPECT_FALSE(TranscriptionServer::isLocal("https://example.com"));
}

TEST(TranscriptionServer, IsSentAForm)
{
    FakeNetwork network;
    network.answer.data = heardWords;
    const TranscriptionServer server(
        { "https://example.com", "whisper-1", " key\n" }, network.transport());
    const auto sound = wave(std::vector<std::int16_t>{ 1, -2, 3 }, 16'000);
    EXPECT_EQ(server.transcribe(sound, "de-AT", "Vesko, Ильинична", {}).text, "hello");

    const auto& request = network.requests.at(0);
    EXPECT_EQ(request.url, "https://example.com/v1/audio/transcriptions");
    EXPECT_EQ(request.method, "POST");
    EXPECT_FALSE(request.pastProxy);
    EXPECT_EQ(header(request, "Authorization"), "Bearer key");
    const auto& form = network.onlyBody();
    EXPECT_EQ(header(request, "Content-Type"),
        "multipart/form-data; boundary=" + form.substr(2, form.find("\r\n") - 2));
    EXPECT_TRUE(form.ends_with("\r\n" + form.substr(0, form.find("\r\n")) + "--\r\n"));
    EXPECT_EQ(partOf(form, "model"), "whisper-1");
    EXPECT_EQ(partOf(form, "language"), "de");
    EXPECT_EQ(partOf(form, "prompt"), "Vesko, Ильинична");
    EXPECT_EQ(partOf(form, "response_format"), "json");
    EXPECT_EQ(partOf(form, "file"), sound);
    EXPECT_NE(form.find("filename=\"audio.wav\"\r\nContent-Type: audio/wav"), std::string::npos);
}

TEST(TranscriptionServer, IsSentNoMoreThanThereIs)
{
    FakeNetwork network;
    network.answer.data = heardWords;
    TranscriptionServer({ "http://127.0.0.1:1", "m" }, network.transport())
        .transcribe("x", "auto", "", {});
    EXPECT_EQ(partOf(network.onlyBody(), "language"), std::nullopt);
    EXPECT_EQ(partOf(network.onlyBody(), "prompt"), std::nullopt);
    EXPECT_EQ(header(network.requests.at(0), "Authorization"), std::nullopt);
    EXPECT_TRUE(network.requests.at(0).pastProxy) << "what is on this machine stays on it";
}

TEST(TranscriptionServer, IsNotAskedInVain)
{
    FakeNetwork network;
    for (const char* key : { "", " \n", "a\nb" })
        EXPECT_EQ(failure([&] {
            TranscriptionServer({ "https://example.com", "m", key }, network.transport())
                .transcribe("x", "en", "", {});
        }),
            VeskoError::missingKey);
    EXPECT_EQ(failure([&] {
        TranscriptionServer({ "https://example.com", "m" }, network.transport())
            .transcribe(std::string(TranscriptionServer::audioLimit + 1, 'x'), "en", "", {});
    }),
        VeskoError::audioTooLarge);
    EXPECT_TRUE(network.requests.empty());
}

TEST(TranscriptionServer, AnswersWithWordsAndPerhapsTheirLanguage)
{
    const struct {
        const char* data;
        EngineAnswer answer;
    } rows[] = {
        { R"({"text":"hello"})", { .text = "hello" } },
        { R"({"text":""})", { .text = "" } },
        { R"({"text":"да","language":"RU"})", { .text = "да", .language = "ru" } },
        { R"({"text":"да","language":"russian"})", { .text = "да" } },
        { R"({"text":"x","language":7,"segments":[{"text":"y"}]})", { .text = "x" } },
    };
    for (const auto& row : rows) {
        FakeNetwork network;
        network.answer.data = row.data;
        EXPECT_EQ(TranscriptionServer({ "https://example.com", "m" }, network.transport())
                      .transcribe("x", "en", "", {}),
            row.answer)
            << row.data;
    }
}

TEST(TranscriptionServer, IsNotBelievedWhateverItAnswers)
{
    for (const char* data : { "", "hello", "<html>", "[]", R"({"words":"x"})", R"({"text":1})",
             "{\"text\":\"\xff\"}", R"({"text":null})" }) {
        FakeNetwork network;
        network.answer.data = data;
        EXPECT_EQ(failure([&] {
            TranscriptionServer({ "https://example.com", "m" }, network.transport())
                .transcribe("x", "en", "", {});
        }),
            VeskoError::invalidResponse)
            << data;
    }
    for (const int status : { 199, 302, 401, 404, 413, 500 }) {
        FakeNetwork network;
        network.answer = { .data = heardWords, .status = status, .requestID = {} };
        EXPECT_EQ(failure([&] {
            TranscriptionServer({ "https://example.com", "m" }, network.transport())
                .transcribe("x", "en", "", {});
        }),
            VeskoError::http(status));
    }
}

// Against a real server.

TranscriptionServer serverAt(const LoopbackServer& server, double patience = 90)
{
    return TranscriptionServer({ server.url(), "m", "key" }, curlTransport(patience));
}

TEST(TranscriptionServerOnTheWire, TakesTheFormWhole)
{
    LoopbackServer server;
    server.reply(LoopbackServer::answer(200, heardWords));
    const std::string sound = wave(std::vector<std::int16_t>(500'000, 77), 16'000);
    EXPECT_EQ(serverAt(server).transcribe(sound, "en", "", {}).text, "hello");
    const auto request = server.onlyRequest();
    EXPECT_EQ(request.startLine, "POST /v1/audio/transcriptions HTTP/1.1");
    EXPECT_EQ(partOf(request.body, "file"), sound);
}

TEST(TranscriptionServerOnTheWire, IsReachedPastAnyProxy)
{
    LoopbackServer proxy, server;
    server.reply(LoopbackServer::answer(200, heardWords));
    ::setenv("http_proxy", proxy.url().c_str(), 1);
    EXPECT_EQ(serverAt(server).transcribe("x", "en", "", {}).text, "hello");
    ::unsetenv("http_proxy");
    EXPECT_EQ(proxy.connections(), 0U);
}

TEST(TranscriptionServerOnTheWire, MaySendTheKeyNowhereElse)
{
    LoopbackServer elsewhere, server;
    server.reply(
        LoopbackServer::answer(307, heardWords, { { "Location", elsewhere.url() + "/" } }));
    EXPECT_EQ(
        failure([&] { serverAt(server).transcribe("x", "en", "", {}); }), VeskoError::http(307));
    EXPECT_EQ(elsewhere.connections(), 0U);
}

TEST(TranscriptionServerOnTheWire, MayFailInEveryWay)
{
    const auto kindOf = [](const TranscriptionServer& server, const std::stop_token& stop) {
        try {
            server.transcribe("x", "en", "", stop);
        } catch (const URLError& error) {
            return error.kind();
        }
        throw std::runtime_error("it answered");
    };
    {
        LoopbackServer server;
        server.reply({ .bytes = "", .then = LoopbackServer::Then::close });
        EXPECT_EQ(kindOf(serverAt(server), {}), URLError::networkConnectionLost) << "no answer";
    }
    {
        LoopbackServer server;
        server.reply({ .bytes = "HTTP/1.1 200 OK\r\n\r\n", .repeated = std::string(65536, 'x') });
        EXPECT_EQ(kindOf(serverAt(server), {}), URLError::other) << "an answer without end";
    }
    {
        LoopbackServer server;
        server.stopReading();
        EXPECT_EQ(kindOf(serverAt(server, 0.1), {}), URLError::timedOut) << "it hangs";
    }
    {
        LoopbackServer server;
        server.stopReading();
        std::stop_source stop;
        const std::jthread other([&] {
            server.waitForConnections(1);
            stop.request_stop();
        });
        EXPECT_EQ(kindOf(serverAt(server), stop.get_token()), URLError::cancelled) << "cancelled";
    }
    EXPECT_EQ(kindOf(TranscriptionServer({ "http://127.0.0.1:1", "m" }), {}),
        URLError::cannotConnectToHost);
}

} // namespace
} // namespace vesko
