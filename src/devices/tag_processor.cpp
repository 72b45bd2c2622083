#include "devices/tag_processor.h"

#include <QStringList>

void TZEDiTag::SetNome(const QString& nome)
{
    QByteArray n = nome.trimmed().toLower().toUtf8();
    if (!n.startsWith('<'))
        n.prepend('<');
    if (!n.endsWith('>'))
        n.append('>');
    nome_ = n;
}

TZEDiTag* TZEDiTags::Novo()
{
    itens_.push_back(std::make_unique<TZEDiTag>());
    itens_.back()->Ordem = int(itens_.size());
    return itens_.back().get();
}

TZEDiTag* TZEDiTags::AcharTag(const QByteArray& nome) const
{
    if (indexados_ != itens_.size()) {
        porNome_.clear();
        // Duplicates are allowed: the first registration wins.
        for (auto it = itens_.rbegin(); it != itens_.rend(); ++it)
            porNome_.insert((*it)->Nome(), it->get());
        indexados_ = itens_.size();
    }
    return porNome_.value(nome.toLower());
}

void TZEDiTagProcessor::RegistrarTags(const QStringList& nomes, bool bloco, const QStringList& ajudas)
{
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        TZEDiTag* tag = Tags.Novo();
        tag->SetNome(nomes[i]);
        tag->Ajuda = ajudas.value(i);
        tag->Bloco = bloco;
    }
}

namespace {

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
    return {ultimoAbre, fecha - ultimoAbre + 1};
}

} // namespace

QByteArray TZEDiTagProcessor::TraduzirTexto(const QByteArray& texto)
{
    if (!TraduzirTags)
        return texto;
    struct Nivel
    {
        int& p;
        explicit Nivel(int& profundidade) : p(profundidade) { ++p; }
        ~Nivel() { --p; }
    } nivel(profundidade_);

    QByteArray resultado;
    resultado.reserve(texto.size() + texto.size() / 4);
    auto emitir = [&](const QByteArray& trecho) {
        resultado += trecho;
        if (profundidade_ == 1 && OnTrechoTexto)
            OnTrechoTexto(trecho);
    };

    qsizetype cursor = 0;
    TagAchada achada = ProximaTag(texto, cursor);
    while (achada.posicao >= 0) {
        emitir(texto.mid(cursor, achada.posicao - cursor));
        const QByteArray tag = texto.mid(achada.posicao, achada.tamanho).toLower();
        const TZEDiTag* conhecida = Tags.AcharTag(tag);
        QByteArray saida;
        qsizetype consumido = achada.tamanho;
        if (!conhecida) {
            saida = texto.mid(achada.posicao, achada.tamanho);
        } else if (!conhecida->Bloco) {
            if (!IgnorarTags && OnTraduzirTag)
                saida = OnTraduzirTag(tag);
        } else {
            const QByteArray fecho = "</" + tag.mid(1);
            TagAchada fim = ProximaTag(texto, achada.posicao + achada.tamanho);
            while (fim.posicao >= 0 && texto.mid(fim.posicao, fim.tamanho).toLower() != fecho)
                fim = ProximaTag(texto, fim.posicao + fim.tamanho);
            if (fim.posicao >= 0) {
                const qsizetype inicioConteudo = achada.posicao + achada.tamanho;
                const QByteArray conteudo = texto.mid(inicioConteudo, fim.posicao - inicioConteudo);
                if (IgnorarTags || tag == "<ignorar_tags>") {
                    saida = conteudo;
                } else {
                    const QByteArray traduzido = TraduzirTexto(conteudo);
                    saida = conteudo;
                    if (OnTraduzirTagBloco)
                        OnTraduzirTagBloco(tag, traduzido, saida);
                }
                consumido = fim.posicao + fim.tamanho - achada.posicao;
            }
            // Without its closing tag the opening tag vanishes and its would-be content is text.
        }
        emitir(saida);
        cursor = achada.posicao + consumido;
        achada = ProximaTag(texto, cursor);
    }
    emitir(texto.mid(cursor));
    return resultado;
}
