#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// Zip archives through libzip. Failures raise ZipError with a text for the user.
class ZipError : public std::runtime_error
{
public:
    explicit ZipError(const QString& message) : std::runtime_error(message.toStdString()), message_(message)
    {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Adds the file to the archive (created when missing) under the file's own name, replacing an
// entry of that name.
void ZipAddFile(const QString& archive, const QString& file);

// The entry names of the archive, in its order.
QStringList ZipEntries(const QString& archive);

// Extracts every file of the archive directly into the folder (created when missing): the
// archive's folder names are not re-created and files of the same names are replaced. An
// archive with an entry that names a parent folder ("..") or an absolute path is refused
// whole, before anything is written. Returns the files written.
QStringList ZipExtractFlat(const QString& archive, const QString& folder);
