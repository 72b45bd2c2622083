#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// One tag of the receipt tag language: "<ce>", "</corte>", a block such as "<qrcode>".
class TZEDiTag
{
public:
    const QByteArray& Nome() const { return nome_; }
    // Trimmed, lower case, with its angle brackets.
    void SetNome(const QString& nome);
    QString Ajuda;
    bool Bloco = false; // encloses content up to "</" + the name without its "<"
    int Ordem = 0;      // 1-based position in its list

private:
    QByteArray nome_;
};

class TZEDiTags
{
public:
    TZEDiTag* Novo();
    // The first tag of that name (lower case); none when absent.
    TZEDiTag* AcharTag(const QByteArray& nome) const;
    int Count() const { return int(itens_.size()); }
    TZEDiTag* operator[](int i) const { return itens_[size_t(i)].get(); }

private:
    std::vector<std::unique_ptr<TZEDiTag>> itens_;
    // Names index, rebuilt when tags were added since (a tag is named as it is registered).
    mutable QHash<QByteArray, TZEDiTag*> porNome_;
    mutable size_t indexados_ = 0;
};

// Finds the tags of a receipt text and asks its owner, through events, what each known tag or
// block turns into; unknown tags stay in the text as they are. Works on bytes: by the time
// tags are read, the text is in the printer's code page.
class TZEDiTagProcessor
{
public:
    TZEDiTags Tags;
    bool TraduzirTags = true;
    bool IgnorarTags = false;

    std::function<QByteArray(const QByteArray& tag)> OnTraduzirTag;
    // The text arrives holding the block's raw content.
    std::function<void(const QByteArray& tag, const QByteArray& conteudo, QByteArray& texto)>
        OnTraduzirTagBloco;
    // Every piece of output at the outermost level, in order.
    std::function<void(const QByteArray& trecho)> OnTrechoTexto;

    void RegistrarTags(const QStringList& nomes, bool bloco, const QStringList& ajudas);
    QByteArray TraduzirTexto(const QByteArray& texto);

private:
    int profundidade_ = 0;
};

// The barcode settings the printer's barcode tags change.
struct TZEDiECFConfigBarras
{
    bool MostrarCodigo = false; // the code's digits under the bars
    int LarguraLinha = 0;       // bar width; 0 the printer's default
    int Altura = 0;             // bar height; 0 the printer's default
    int Margem = 0;
};
