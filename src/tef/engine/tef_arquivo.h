#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

// The one text format of every card gateway: one field per line, "IDENT-SEQ = value". The same
// lines make requests, answers and the backup copies of approved transactions.

// The value of one line and its encodings (amounts in cents, dates DDMMYYYY, times HHNNSS).
class TZEDiTEFInformacao
{
public:
    QString AsString;

    static QString DeInteiro(qint64 valor);   // empty for 0
    static QString DeValor(double valor);     // cents, at least three digits; empty for 0
    static QString DeData(const QDate& data); // DDMMYYYY; empty for a null date
    static QString DeHora(const QTime& hora); // HHNNSS; empty for midnight / null

    qint64 AsInteger() const;
    double AsFloat() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsTimeStampSQL() const; // YYYYMMDDHHNNSS
    QDateTime AsTimeStamp() const;    // DDMMHHNNSS, this year
    // Every "\xHH" turned back into its character (a failing one into a blank).
    QString AsBinary() const;
    // The stored form of a text with line breaks or accents: every character below 32 or above
    // 127 written as "\x" and its code in two upper-case hexadecimal digits.
    static QString DeBinario(const QString& texto);
};

// One parsed line.
class TZEDiTEFLinha
{
public:
    TZEDiTEFInformacao Informacao;
    quint16 Identificacao = 0;
    quint16 Sequencia = 0;

    QString Linha() const;
    void SetLinha(const QString& texto);

private:
    QString linha_;
};

// A whole message: its lines kept sorted (case-insensitive, identical lines once).
class TZEDiTEFArquivo
{
public:
    static QString Chave(quint16 identificacao, quint16 sequencia);

    void Clear() { linhas_.clear(); }
    void GravaInformacao(const QString& chave, const QString& valor);
    void GravaInformacao(quint16 identificacao, quint16 sequencia, const QString& valor);
    const TZEDiTEFInformacao& LeInformacao(quint16 identificacao, quint16 sequencia);
    const TZEDiTEFInformacao& LeInformacao(const QString& chave);
    const TZEDiTEFLinha& LeLinha(quint16 identificacao, quint16 sequencia);
    const TZEDiTEFLinha& LeLinha(const QString& chave);
    int AchaLinha(quint16 identificacao, quint16 sequencia) const;
    int AchaLinha(const QString& chave) const;
    int Count() const { return int(linhas_.size()); }
    const TZEDiTEFLinha& Linha(int indice);

    // Every line followed by CR LF; with `flush` the data reach the disk before this returns.
    void GravarArquivo(const QString& arquivo, bool flush = false) const;
    // Raises "Arquivo: ... não encontrado" when the file is missing.
    void LerArquivo(const QString& arquivo);

    QString Texto() const;
    void SetTexto(const QString& texto);
    const QStringList& Linhas() const { return linhas_; }

private:
    void inserir(const QString& linha);

    QStringList linhas_;
    TZEDiTEFLinha atual_;
};

// Writes bytes to a file and pushes them to the disk (fsync), so a gateway that picks the
// file up after a rename never reads half of it. The file is created private: it holds
// card data.
bool GravarArquivoSincronizado(const QString& arquivo, const QByteArray& dados);
