#include "updater/UpdateProblem.h"
#include "updater/feed/Appcast.h"
#include "updater/feed/SafeAddress.h"
#include "updater/feed/SignedFeed.h"
#include "updater/feed/VersionOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>

#include <sodium/core.h>

namespace tidewell {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(VersionOrder, SortsVersionsPreReleasesAndWhateverElseComes) {
    // Each is less than the next; what has a bar between is equal.
    const QByteArrayList rising = {"|-|.",
                                   "beta| beta|0-beta",
                                   "v1.0",
                                   "0|0.0|00|0+99",
                                   "1.0-1|1-01",
                                   "1.0-alpha",
                                   "1.0-beta.2|1.0beta2",
                                   "1.0-beta.11",
                                   "1|1.0|1.0.0|01.0+5",
                                   "1.9",
                                   "1.10|1.010",
                                   "1.10.0.1",
                                   "99999999999999999999998",
                                   "99999999999999999999999"};
    std::vector<std::pair<qsizetype, std::string>> ranked;
    for (qsizetype i = 0; i < rising.size(); ++i) {
        for (const QByteArray& version : rising[i].split('|')) {
            ranked.emplace_back(i, version.toStdString());
        }
    }
    for (const auto& [i, left] : ranked) {
        for (const auto& [k, right] : ranked) {
            EXPECT_EQ(compareVersions(left, right), i <=> k) << left << " / " << right;
        }
    }
    EXPECT_TRUE(isVersion("1.10-rc.1+7"));
    for (const auto& text : {std::string("v1"), std::string("1/2"), std::string(65, '1')}) {
        EXPECT_FALSE(isVersion(text)) << text;
    }
}

TEST(SafeAddress, IsEncryptedOrOnThisMachineAndNeverGetsWeaker) {
    for (const char* safe : {"https://tidewell.example/feed.xml", "http://localhost:80/",
                             "http://127.1.2.3/", "http://[::1]/"}) {
        EXPECT_TRUE(isSafeAddress(QUrl(QString::fromLatin1(safe)))) << safe;
    }
    for (const char* unsafe :
         {"http://tidewell.example/", "http://localhost.tidewell.example/", "http://127.999.1.1/",
          "https://user:word@tidewell.example/", "file:///etc/passwd", ""}) {
        EXPECT_FALSE(isSafeAddress(QUrl(QString::fromLatin1(unsafe)))) << unsafe;
    }
    const QUrl network(u"https://a.example/"_s);
    for (const char* weaker :
         {"https://localhost/", "https://LOCALHOST./", "https://a.localhost/", "https://127.1/",
          "https://0x7f000001/", "https://[::1]/", "https://[::ffff:127.0.0.1]/", "https://0/",
          "http://127.0.0.1/", "http://b.example/"}) {
        EXPECT_FALSE(isSafeRedirect(network, QUrl(QString::fromLatin1(weaker)))) << weaker;
    }
    EXPECT_TRUE(isSafeRedirect(network, QUrl(u"https://b.example/"_s)));
    EXPECT_TRUE(isSafeRedirect(QUrl(u"http://localhost/"_s), network));
    const QUrl local(u"https://127.0.0.1/"_s);
    EXPECT_TRUE(isSafeRedirect(local, local));
    EXPECT_FALSE(isSafeRedirect(local, QUrl(u"http://127.0.0.1/"_s)));
}

const QUrl feedAddress(u"https://tidewell.example/feed.xml"_s);

QByteArray feedOf(const QByteArray& items, const QByteArray& prologue = {}) {
    return prologue +
           "<rss version='2.0' xmlns:t='https://tidewell.example/ns/updates/1'>"
           "<channel><title>Tidewell</title>" +
           items + "</channel></rss>";
}

QByteArray itemOf(const QByteArray& attributes, const QByteArray& more = {}) {
    return "<item><enclosure type='a/b' url='https://tidewell.example/a' length='7' t:signature='" +
           QByteArray(64, 's').toBase64() + "' " + attributes + "/>" + more + "</item>";
}

/// The version that would be installed over 1.9 on a machine with version 2.36 of the library;
/// "refused" for a feed that is.
QString chosen(const QByteArray& feed, bool isAppImage = false) {
    if (const auto items = readAppcast(feed, feedAddress)) {
        const auto* item = newestUpdate(*items, {u"1.9"_s, u"2.36"_s, u"x86_64"_s, isAppImage});
        return item == nullptr ? QString() : item->version;
    }
    return u"refused"_s;
}

TEST(Appcast, OffersTheNewestReleaseThatFitsAndPassesOverWhatIsWrong) {
    const auto good = itemOf("t:version='1.10'");
    for (const QByteArray& passedOver :
         {itemOf("t:version='1.9.0'"), itemOf("t:version='newest'"), itemOf("version='2'"),
          itemOf(""), itemOf("t:version='2' t:minimumSystemVersion='2.37'"),
          itemOf("t:version='2' t:architecture='arm64'"), QByteArray("<item/>"),
          itemOf("t:version='2'").replace("a/b", "a/b&#10;x86_64"),
          itemOf("t:version='2'").replace("length='7'", "length='99999999999999999999'"),
          itemOf("t:version='2'").replace("https", "http"),
          itemOf("t:version='2'").replace("tidewell.example/a", "localhost/a"),
          itemOf("t:version='2'", "<description>" + QByteArray(70000, 'n') + "</description>"),
          itemOf("t:version='2'").replace("t:signature='c", "t:signature='"),
          itemOf("t:version='2'").replace("enclosure", "t:enclosure")}) {
        EXPECT_EQ(chosen(feedOf(passedOver + good + passedOver)), u"1.10"_s) << passedOver.data();
        EXPECT_EQ(chosen(feedOf(passedOver)), QString()) << passedOver.data();
    }
    EXPECT_EQ(chosen(feedOf(good), true), QString()) << "it is no AppImage";
    const auto image = itemOf("t:version='2'").replace("a/b", "application/vnd.appimage");
    EXPECT_EQ(chosen(feedOf(good + image), true), u"2"_s);
    const auto items =
        readAppcast(feedOf(itemOf("t:version='2'",
                                  "<description> <![CDATA[**New**]]> <b>no</b>\n</description>"
                                  "<t:description>no</t:description>")),
                    feedAddress)
            .value();
    EXPECT_EQ(items.at(0).notes, u"**New**"_s);
}

TEST(Appcast, RefusesFeedsThatAreNoneAndThoseThatMeanHarm) {
    const auto good = feedOf(itemOf("t:version='2'"));
    QByteArray crowd; // a second's work for the square of it
    for (int i = 0; i < 100000; ++i) {
        crowd += " a" + QByteArray::number(i) + "='>'";
    }
    const QByteArray bomb = "<!DOCTYPE rss [<!ENTITY a 'aa'><!ENTITY b '&a;&a;'>]>";
    for (const QByteArray& feed :
         {QByteArray(), QByteArray("Not Found"), good.left(good.size() - 3), good + "<more/>",
          feedOf("&b;", bomb), feedOf(itemOf("t:version='2'"), bomb),
          feedOf(itemOf("t:version='2'"), "<!DOCTYPE rss SYSTEM 'file:///etc/passwd'>"),
          feedOf("<![CDATA[<]]><!-- < --><a" + crowd + "/>"), feedOf("&unknown;"),
          QByteArray(good).replace("2.0", "0.9"), QByteArray(good).replace("rss", "rdf"),
          feedOf("<title>\xff\xfe\xfd</title>"), feedOf(itemOf("t:version='2'").repeated(10000)),
          feedOf("<item>").repeated(9999)}) {
        EXPECT_EQ(chosen(feed), u"refused"_s) << feed.left(100).data();
    }
}

TEST(SignedFeed, IsReadOnlyAsItWasSignedAndCountsOnlyWhileItIsTheNewest) {
    const KeyPair keys = makeKeyPair();
    const auto now = QDateTime::fromString(u"2026-11-23T12:00:00Z"_s, Qt::ISODate);
    const SignedFeed feed{7, now.addDays(30), "<rss/>\n\n"};
    const QByteArray published = publish(feed, keys.secretKey);
    EXPECT_TRUE(published.endsWith("\ntidewell feed 1\n7\n2026-12-23T12:00:00Z\n<rss/>\n\n"));
    const auto read = readSignedFeed(published, keys.publicKey).value();
    EXPECT_EQ(std::tie(read.serial, read.expires, read.feed),
              std::tie(feed.serial, feed.expires, feed.feed));
    QByteArrayList others{
        {}, feed.feed, published.left(50), published + ' ', publish(feed, makeKeyPair().secretKey)};
    for (qsizetype i = 0; i < published.size(); ++i) {
        others << published;
        others.back()[i] = char(published[i] ^ 1);
    }
    for (const QByteArray& other : others) {
        EXPECT_EQ(readSignedFeed(other, keys.publicKey).error().cause, UpdateProblem::unsignedFeed)
            << other.data();
    }
    for (const QByteArray text : {"", "tidewell update 2\n7\n2026-12-23T12:00:00Z\n",
                                  "tidewell feed 1\n-7\n2026-12-23T12:00:00Z\n",
                                  "tidewell feed 1\n7\n2026-12-23T12:00:00\n"}) {
        const auto envelope = base64(sign(keys.secretKey, text)) + '\n' + text;
        EXPECT_EQ(readSignedFeed(envelope, keys.publicKey).error().cause, UpdateProblem::badFeed);
    }
    for (const auto& [days, highest, isFresh] :
         {std::tuple(0, 0, true), {29, 7, true}, {30, 7, false}, {0, 8, false}}) {
        EXPECT_EQ(checkFresh(feed, now.addDays(days), highest).has_value(), isFresh)
            << days << ' ' << highest;
    }
}

TEST(Signature, IsOfAllByWhichAReleaseIsChosenAndOfProperKeysOnly) {
    FileDigest file;
    file.add("con");
    file.add("tent");
    AppcastItem item{};
    item.version = u"2"_s;
    item.type = u"application/x-rpm"_s;
    item.architecture = u"arm64"_s;
    item.minimumSystemVersion = u"2.36"_s;
    EXPECT_TRUE(signedText(item, file)
                    .startsWith("tidewell update 2\n2\napplication/x-rpm\narm64\n2.36\n7\n"
                                "b2d1d285"));
    for (const QByteArray& key : {QByteArray(), QByteArray("key"), QByteArray(32, '\0').toBase64(),
                                  QByteArray(31, 'k').toBase64(), QByteArray("*")}) {
        EXPECT_EQ(readPublicKey(key), std::nullopt) << key.data();
    }
}

TEST(Signature, StartsTheLibraryThatChoosesForTheProcessorWhereverItIsUsedFirst) {
    testing::FLAGS_gtest_death_test_style = "threadsafe"; // in a process that is as new
    for (void (*use)() :
         {+[] { readPublicKey({}); }, +[] { FileDigest(); }, +[] { makeKeyPair(); },
          +[] { publicHalf({}); }, +[] { sign({}, {}); }, +[] { isSigned({}, {}, {}); }}) {
        EXPECT_EXIT((use(), std::_Exit(sodium_init())), testing::ExitedWithCode(1), "");
    }
}

/// How often the bytes 5a c3 17 5a c3 17 ... lie on the heap, 32 at a time.
int copiesOnTheHeap() {
    std::ifstream maps("/proc/self/maps");
    int copies = 0;
    for (std::string line; std::getline(maps, line);) {
        if (!line.ends_with("[heap]")) {
            continue;
        }
        const std::size_t end = std::stoul(line.substr(line.find('-') + 1), nullptr, 16);
        int length = 0;
        for (std::size_t at = std::stoul(line, nullptr, 16); at < end; ++at) {
            const auto byte = *reinterpret_cast<const volatile unsigned char*>(at);
            const auto wanted = std::to_array({0x5a, 0xc3, 0x17})[std::size_t(length) % 3];
            length = byte == wanted ? length + 1 : 0;
            copies += length == 32 ? 1 : 0;
        }
    }
    return copies;
}

TEST(SecretKey, IsReadWithoutACopyThatStaysInMemory) {
    std::string text = "\n";
    for (int i = 0; i < 21; ++i) {
        text += "WsMX";
    }
    EXPECT_EQ(readSecretKey(text), std::nullopt) << "a byte is missing";
    text += "Wg==\r\n";
    {
        struct Block { // of a size that nobody asks for soon, since the allocator writes to its
                       // start
            std::array<char, 500> before;
            std::optional<SecretKey> key;
        };
        const auto block = std::make_unique<Block>(Block{{}, readSecretKey(text)});
        ASSERT_TRUE(block->key);
        EXPECT_EQ((*block->key)[63], 0x5a);
#ifndef TIDEWELL_SANITIZED // which have a heap of their own
        EXPECT_EQ(copiesOnTheHeap(), 1);
#endif
    }
    EXPECT_EQ(copiesOnTheHeap(), 0);
}

} // namespace
} // namespace tidewell
