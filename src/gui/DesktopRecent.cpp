/*
 * Records a file in the desktop's recently-used list, an XBEL document under the XDG data
 * directory. AddToDesktopRecent reads the existing list and either writes a fresh list with one
 * bookmark, or streams the old list through Rewrite. Rewrite copies every token and either
 * refreshes this file's entry or appends a new one. The result goes through QSaveFile, so the old
 * list is replaced only after a complete write. An oversized, unreadable or non-XBEL list makes it
 * return false and leaves the file untouched.
 */
#include "gui/DesktopRecent.h"

#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString kBookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString kAppName = QStringLiteral("Zorbel Graphics");
const QString kAppExec = QStringLiteral("'Zorb32 %u'");
// A list larger than this is not one a desktop wrote; it is left alone.
constexpr qint64 kMaxListBytes = 32 * 1024 * 1024;

// UTC in ISO 8601 form with milliseconds, used for every added, modified and visited time.
QString Now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QString MimeTypeOf(const QString& path) {
  // The .gra extension is matched case-insensitively before asking the MIME database; other files
  // are typed by extension alone, without reading their contents.
  if (path.endsWith(QStringLiteral(".gra"), Qt::CaseInsensitive)) return QStringLiteral("application/x-zorbel-graphics");
  return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}

// An empty element in the bookmark namespace naming this program, with its use count and the time
// of this use.
void WriteApplication(QXmlStreamWriter& w, int count, const QString& now) {
  w.writeEmptyElement(kBookmarkNs, QStringLiteral("application"));
  w.writeAttribute(QStringLiteral("name"), kAppName);
  w.writeAttribute(QStringLiteral("exec"), kAppExec);
  w.writeAttribute(QStringLiteral("modified"), now);
  w.writeAttribute(QStringLiteral("count"), QString::number(count));
}

// A new entry has added, modified and visited all set to now and a use count of 1; the bookmark
// element itself carries no namespace.
void WriteNewBookmark(QXmlStreamWriter& w, const QString& href, const QString& mime, const QString& now) {
  w.writeStartElement(QStringLiteral("bookmark"));
  w.writeAttribute(QStringLiteral("href"), href);
  w.writeAttribute(QStringLiteral("added"), now);
  w.writeAttribute(QStringLiteral("modified"), now);
  w.writeAttribute(QStringLiteral("visited"), now);
  w.writeStartElement(QStringLiteral("info"));
  w.writeStartElement(QStringLiteral("metadata"));
  w.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
  w.writeEmptyElement(kMimeNs, QStringLiteral("mime-type"));
  w.writeAttribute(QStringLiteral("type"), mime);
  w.writeStartElement(kBookmarkNs, QStringLiteral("applications"));
  WriteApplication(w, 1, now);
  w.writeEndElement();  // applications
  w.writeEndElement();  // metadata
  w.writeEndElement();  // info
  w.writeEndElement();  // bookmark
}

// The two namespaces are declared on the root so later elements get their prefixes; the caller
// must close the root and the document.
void StartList(QXmlStreamWriter& w) {
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("xbel"));
  w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  w.writeNamespace(kBookmarkNs, QStringLiteral("bookmark"));
  w.writeNamespace(kMimeNs, QStringLiteral("mime"));
}

// Copies the list in old to w, with the entry of href added or marked used once more.
bool Rewrite(const QByteArray& old, QXmlStreamWriter& w, const QString& href, const QString& mime,
             const QString& now) {
  // depth counts open elements: the root is depth 1 and must be xbel, and top-level bookmarks are
  // depth 2.
  QXmlStreamReader r(old);
  bool inOurs = false, ourAppSeen = false, added = false;
  int depth = 0, oursDepth = 0;
  while (!r.atEnd()) {
    r.readNext();
    if (r.hasError()) return false;
    switch (r.tokenType()) {
      case QXmlStreamReader::StartElement: {
        ++depth;
        if (depth == 1 && r.name() != QLatin1String("xbel")) return false;
        // Only unprefixed bookmarks directly under the root are matched, and href is compared
        // exactly as encoded, so a different encoding of the same file gives a second entry.
        const bool bookmark = depth == 2 && r.name() == QLatin1String("bookmark") && r.namespaceUri().isEmpty();
        if (bookmark && r.attributes().value(QLatin1String("href")) == href) {
          // Ours: the times of use brought up to now, everything else kept.
          inOurs = true;
          oursDepth = depth;
          added = true;
          w.writeStartElement(QStringLiteral("bookmark"));
          for (const QXmlStreamAttribute& a : r.attributes()) {
            // Every attribute is kept except modified and visited, which become now; visited is
            // added when missing.
            const bool time = a.qualifiedName() == QLatin1String("modified") || a.qualifiedName() == QLatin1String("visited");
            w.writeAttribute(a.qualifiedName().toString(), time ? now : a.value().toString());
          }
          if (!r.attributes().hasAttribute(QLatin1String("visited"))) w.writeAttribute(QStringLiteral("visited"), now);
          // The start tag is written by hand, so writeCurrentToken is skipped for it; its children
          // are copied as they come.
          break;
        }
        // Our application element inside our bookmark gets count + 1, with a negative or
        // unparseable count taken as 0: count="3" becomes 4, count="x" becomes 1.
        if (inOurs && r.namespaceUri() == kBookmarkNs && r.name() == QLatin1String("application") &&
            r.attributes().value(QLatin1String("name")) == kAppName) {
          ourAppSeen = true;
          const int count = r.attributes().value(QLatin1String("count")).toInt();
          w.writeStartElement(kBookmarkNs, QStringLiteral("application"));
          for (const QXmlStreamAttribute& a : r.attributes()) {
            const QString name = a.qualifiedName().toString();
            if (name == QLatin1String("modified"))
              w.writeAttribute(name, now);
            else if (name == QLatin1String("count"))
              w.writeAttribute(name, QString::number(std::max(count, 0) + 1));
            else
              w.writeAttribute(a);
          }
          break;
        }
        w.writeCurrentToken(r);
        break;
      }
      case QXmlStreamReader::EndElement:
        // If our bookmark's applications element did not list this program, an entry with count 1
        // is added just before it closes; a bookmark with no applications element gets none.
        if (inOurs && !ourAppSeen && r.namespaceUri() == kBookmarkNs && r.name() == QLatin1String("applications")) {
          WriteApplication(w, 1, now);
          ourAppSeen = true;
        }
        // Closing the element at oursDepth ends our bookmark.
        if (inOurs && depth == oursDepth) inOurs = false;
        // When the root closes and no bookmark matched, a new one is written as the root's last
        // child.
        if (depth == 1 && !added) {
          WriteNewBookmark(w, href, mime, now);
          added = true;
        }
        --depth;
        w.writeCurrentToken(r);
        break;
      default: w.writeCurrentToken(r); break;
    }
  }
  // False on a parse error, or when no bookmark was added or refreshed, as when the document has
  // no root element.
  return added && !r.hasError();
}
}  // namespace

QString DesktopRecentListPath() {
  // XDG_DATA_HOME is used only when it is absolute; unset, empty or relative falls back to
  // ~/.local/share.
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/share");
  return base + QStringLiteral("/recently-used.xbel");
}

bool AddToDesktopRecent(const QString& path) {
  const QString listPath = DesktopRecentListPath();
  const QString href = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
  const QString mime = MimeTypeOf(path);
  const QString now = Now();

  QByteArray old;
  QFile in(listPath);
  if (in.exists()) {
    // The size is checked before anything is read; a list that cannot be opened also gives up.
    if (in.size() > kMaxListBytes || !in.open(QIODevice::ReadOnly)) return false;
    old = in.readAll();
    in.close();
  }
  QByteArray out;
  QXmlStreamWriter w(&out);
  // A missing, empty or whitespace-only list is replaced by a new one holding only this file.
  if (old.trimmed().isEmpty()) {
    StartList(w);
    WriteNewBookmark(w, href, mime, now);
    w.writeEndElement();
    w.writeEndDocument();
  } else if (!Rewrite(old, w, href, mime, now)) {
    return false;  // not a list we can read: somebody else's to mend
  }
  // The list's folder is created if needed, since QSaveFile does not create it.
  if (!QDir().mkpath(QFileInfo(listPath).absolutePath())) return false;
  QSaveFile file(listPath);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A short write cancels the save, so the old list stays as it was.
  if (file.write(out) != out.size()) {
    file.cancelWriting();
    return false;
  }
  // commit replaces the list only now that every byte is written.
  return file.commit();
}
