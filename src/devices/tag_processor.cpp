/*
 * Scans text for bracketed tags, looks each one up in a registry and either builds output from the
 * owner's callbacks or strips the known tags out. RegistrarTags fills the registry through Novo
 * and SetNome, and both scanning methods depend on AcharTag, which re-sorts its index lazily after
 * a change. TraduzirTexto calls itself on block contents, so inner tags are translated before the
 * block around them. A depth counter shared by those calls limits piece reporting to the outermost
 * one. SemTags repeats its search until no known tag remains.
 */
#include "devices/tag_processor.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>

void TZEDiTag::SetNome(const QString& nome)
{
    // The stored form is normalized, so " CE " gives "<ce>" here and "</ce>" as the closing tag.
    QByteArray n = nome.trimmed().toLower().toUtf8();
    if (!n.startsWith('<'))
        n.prepend('<');
    if (!n.endsWith('>'))
        n.append('>');
    nome_ = n;
    fecho_ = "</" + n.mid(1);
    // A rename leaves the tag count unchanged, so the index is marked with a size no list can
    // have, which forces AcharTag to rebuild it.
    if (lista_)
        lista_->indexados_ = SIZE_MAX;
}

TZEDiTag* TZEDiTags::Novo()
{
    itens_.push_back(std::make_unique<TZEDiTag>());
    // Read after the push, so the first tag gets 1.
    itens_.back()->Ordem = int(itens_.size());
    itens_.back()->lista_ = this;
    return itens_.back().get();
}

namespace {

// Ignores ASCII case. The sort and the binary search must both use this order, or lookups would
// miss names.
int CompararNomesDeTag(QByteArrayView a, QByteArrayView b)
{
    return qstrnicmp(a.data(), a.size(), b.data(), b.size());
}

} // namespace

TZEDiTag* TZEDiTags::AcharTag(QByteArrayView nome) const
{
    // A new tag changes the count and a rename sets SIZE_MAX; either one triggers the rebuild. The
    // raw pointers stay valid as the list grows because each tag is held by its own unique_ptr.
    if (indexados_ != itens_.size()) {
        ordenados_.clear();
        for (const auto& tag : itens_)
            ordenados_.push_back(tag.get());
        // Duplicates are allowed: the first registration wins, and a stable sort keeps it first.
        std::stable_sort(ordenados_.begin(), ordenados_.end(), [](const TZEDiTag* a, const TZEDiTag* b) {
            return CompararNomesDeTag(a->Nome(), b->Nome()) < 0;
        });
        indexados_ = itens_.size();
    }
    const auto it =
        std::lower_bound(ordenados_.begin(), ordenados_.end(), nome, [](const TZEDiTag* t, QByteArrayView n) {
            return CompararNomesDeTag(t->Nome(), n) < 0;
        });
    // lower_bound gives the first name not below the one sought, which may be a different name,
    // hence the equality check.
    return it != ordenados_.end() && CompararNomesDeTag((*it)->Nome(), nome) == 0 ? *it : nullptr;
}

void TZEDiTagProcessor::RegistrarTags(const QStringList& nomes, bool bloco, const QStringList& ajudas)
{
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        TZEDiTag* tag = Tags.Novo();
        tag->SetNome(nomes[i]);
        // value() yields an empty string past the end, so the help list may be shorter than the
        // names.
        tag->Ajuda = ajudas.value(i);
        tag->Bloco = bloco;
    }
}

namespace {

// A posicao of -1 means no further tag, and callers loop while it is 0 or more.
struct TagAchada
{
    qsizetype posicao = -1; // of its "<"
    qsizetype tamanho = 0;
};

// The next tag from a position: the first "<", the first ">" after it, and the last "<"
// between them (so "a < b <c>" finds "<c>").
TagAchada ProximaTag(const QByteArray& texto, qsizetype de)
{
    const qsizetype abre = texto.indexOf('<', de);
    if (abre < 0)
        return {};
    const qsizetype fecha = texto.indexOf('>', abre + 1);
    if (fecha < 0)
        return {};
    const qsizetype ultimoAbre = texto.lastIndexOf('<', fecha);
    // For "a < b <c>" the last "<" is at 6 and the ">" at 8, giving position 6 and length 3.
    return {ultimoAbre, fecha - ultimoAbre + 1};
}

} // namespace

QByteArray TZEDiTagProcessor::TraduzirTexto(const QByteArray& texto)
{
    if (!TraduzirTags)
        return texto;
    // Restores the depth on every way out, including an exception thrown by a callback.
    struct Nivel
    {
        int& p;
        explicit Nivel(int& profundidade) : p(profundidade) { ++p; }
        ~Nivel() { --p; }
    } nivel(profundidade_);

    auto avisar = [this](QByteArrayView trecho) {
        if (profundidade_ == 1 && OnTrechoTexto)
            OnTrechoTexto(trecho);
    };
    // Most block contents (a price, a name) hold no tag at all.
    if (!texto.contains('<')) {
        avisar(texto);
        return texto;
    }

    QByteArray resultado;
    resultado.reserve(texto.size() + texto.size() / 4);
    // Pieces may be empty, as when a tag opens the text. The view may point into a local buffer,
    // so a listener must copy what it wants to keep.
    auto emitir = [&](QByteArrayView trecho) {
        resultado += trecho;
        avisar(trecho);
    };
    const QByteArrayView todo(texto);

    qsizetype cursor = 0;
    TagAchada achada = ProximaTag(texto, cursor);
    while (achada.posicao >= 0) {
        emitir(todo.sliced(cursor, achada.posicao - cursor));
        const QByteArrayView bruta = todo.sliced(achada.posicao, achada.tamanho);
        const TZEDiTag* conhecida = Tags.AcharTag(bruta);
        QByteArray saida;
        qsizetype consumido = achada.tamanho;
        if (!conhecida) {
            emitir(bruta);
        } else if (!conhecida->Bloco) {
            // With no handler, or with IgnorarTags set, saida stays empty and the tag disappears.
            if (!IgnorarTags && OnTraduzirTag)
                saida = OnTraduzirTag(*conhecida);
            emitir(saida);
        } else {
            const QByteArray& fecho = conhecida->Fecho();
            TagAchada fim = ProximaTag(texto, achada.posicao + achada.tamanho);
            // The first matching closing tag ends the block, whatever other tags lie before it.
            while (fim.posicao >= 0 && qstrnicmp(texto.constData() + fim.posicao, fim.tamanho,
                                                 fecho.constData(), fecho.size()) != 0)
                fim = ProximaTag(texto, fim.posicao + fim.tamanho);
            if (fim.posicao >= 0) {
                const qsizetype inicioConteudo = achada.posicao + achada.tamanho;
                const QByteArray conteudo = texto.mid(inicioConteudo, fim.posicao - inicioConteudo);
                // The content goes out raw, with any tags inside it left untranslated.
                if (IgnorarTags || conhecida->Nome() == "<ignorar_tags>") {
                    saida = conteudo;
                } else {
                    const QByteArray traduzido = TraduzirTexto(conteudo);
                    // Preloaded with the raw content, which is therefore the output when no
                    // handler is set or the handler leaves it alone.
                    saida = conteudo;
                    if (OnTraduzirTagBloco)
                        OnTraduzirTagBloco(*conhecida, traduzido, saida);
                }
                // Skips the whole block: in "<b>x</b>" the closing tag is at 4 with length 4, so 8
                // bytes are consumed.
                consumido = fim.posicao + fim.tamanho - achada.posicao;
            }
            // Without its closing tag the opening tag vanishes and its would-be content is text.
            emitir(saida);
        }
        cursor = achada.posicao + consumido;
        achada = ProximaTag(texto, cursor);
    }
    emitir(todo.sliced(cursor));
    return resultado;
}

QString TZEDiTagProcessor::SemTags(const QString& texto) const
{
    if (!texto.contains(u'<'))
        return texto;
    // A tag, or the closing of a block, found as the processor finds them: "</x>" closes a block
    // when "<x>" is one.
    const auto conhecida = [this](const QString& nome) {
        const QByteArray bytes = nome.toUtf8();
        if (Tags.AcharTag(bytes))
            return true;
        if (!bytes.startsWith("</"))
            return false;
        // "</corte>" becomes "<corte>" for this lookup.
        const TZEDiTag* abertura = Tags.AcharTag("<" + bytes.mid(2));
        return abertura && abertura->Bloco;
    };
    QString s = texto;
    // Taking one out may join the pieces around it into another ("</cor</corte>te>"): the text is
    // searched again until nothing is taken.
    for (bool tirou = true; tirou;) {
        // Each further pass needs a removal, which shortens the text, so the loop ends. In the
        // example above, the first pass leaves "</corte>", the second removes it and the third
        // finds nothing.
        tirou = false;
        qsizetype abre = s.indexOf(u'<');
        while (abre >= 0) {
            const qsizetype fecha = s.indexOf(u'>', abre + 1);
            if (fecha < 0)
                break;
            const qsizetype inicio = s.lastIndexOf(u'<', fecha);
            if (conhecida(s.mid(inicio, fecha - inicio + 1))) {
                s.remove(inicio, fecha - inicio + 1);
                tirou = true;
                // Resumes where the removed tag began, since the text after it has moved there.
                abre = s.indexOf(u'<', inicio);
            } else {
                abre = s.indexOf(u'<', fecha + 1);
            }
        }
    }
    return s;
}
