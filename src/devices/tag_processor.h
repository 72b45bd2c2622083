#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TZEDiTags;

// One tag of the receipt tag language: "<ce>", "</corte>", a block such as "<qrcode>".
class TZEDiTag
{
public:
    const QByteArray& Nome() const { return nome_; }
    // Trimmed, lower case, with its angle brackets.
    void SetNome(const QString& nome);
    // The closing tag of a block: "</" + the name without its "<".
    const QByteArray& Fecho() const { return fecho_; }
    QString Ajuda;
    bool Bloco = false; // encloses content up to its closing tag
    int Ordem = 0;      // 1-based position in its list
    int Codigo = 0;     // the owner's own: what the tag does for it

private:
    friend class TZEDiTags;
    QByteArray nome_;
    QByteArray fecho_;
    TZEDiTags* lista_ = nullptr; // the list it was created in, whose search order a new name changes
};

class TZEDiTags
{
public:
    // Its tags point back at it: a list stays where it was made.
    TZEDiTags() = default;
    TZEDiTags(const TZEDiTags&) = delete;
    TZEDiTags& operator=(const TZEDiTags&) = delete;

    TZEDiTag* Novo();
    // The first tag of that name, compared without regard to case; none when absent.
    TZEDiTag* AcharTag(QByteArrayView nome) const;
    int Count() const { return int(itens_.size()); }
    TZEDiTag* operator[](int i) const { return itens_[size_t(i)].get(); }

private:
    std::vector<std::unique_ptr<TZEDiTag>> itens_;
    friend class TZEDiTag;
    // The names in order, for a search that needs no copy of the name looked for; rebuilt when
    // tags were added or renamed since.
    mutable std::vector<TZEDiTag*> ordenados_;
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

    std::function<QByteArray(const TZEDiTag& tag)> OnTraduzirTag;
    // The text arrives holding the block's raw content.
    std::function<void(const TZEDiTag& tag, const QByteArray& conteudo, QByteArray& texto)>
        OnTraduzirTagBloco;
    // Every piece of output at the outermost level, in order.
    std::function<void(QByteArrayView trecho)> OnTrechoTexto;

    void RegistrarTags(const QStringList& nomes, bool bloco, const QStringList& ajudas);
    QByteArray TraduzirTexto(const QByteArray& texto);
    // A text from outside the receipt (a product's description, a customer's name) with every
    // known tag and block closing taken out, so that it prints as text and never drives the
    // printer: a description holding "</corte>" or "</abre_gaveta>" neither cuts the paper nor
    // opens the drawer. Anything else that looks like a tag ("<5mg>") stays.
    QString SemTags(const QString& texto) const;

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
