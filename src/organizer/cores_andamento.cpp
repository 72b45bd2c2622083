/*
 * Picks the background, text colour and figure of one cell by running through rules in a fixed
 * order, so a rule's position decides which one wins. Outside the person's column the result rests
 * on the entry's state, the user and the focus, and the function returns early. Inside it, the
 * activity's creator and responsible return at once with their figure, while other people fall
 * through the later assignments.
 */
#include "organizer/cores_andamento.h"

#include "core/text/conversoes.h"

namespace {
const QColor BrancoAndamento(Qt::white), PretoAndamento(Qt::black), AmareloAndamento(Qt::yellow),
    GrenaAndamento(128, 0, 0), VerdeAndamento(0, 128, 0), MarinhoAndamento(0, 0, 128),
    LaranjaAndamento(255, 128, 0);
} // namespace

CoresAndamento CoresDoAndamento(const EntradaAndamento& e, const Atividade& a, const QString& usuario,
                                const QString& pessoaDoFiltro, bool colunaDaPessoa, bool focada)
{
    const bool visto = e.lido.isValid();
    const bool concluido = e.fim.isValid();
    const bool propria = MaiusculasSql(e.atendente) == MaiusculasSql(usuario);
    CoresAndamento c{BrancoAndamento, PretoAndamento};
    if (!visto)
        c.texto = Qt::red;
    if (concluido)
        c.texto = VerdeAndamento;
    // Replaces the text colour set above: a focused entry, or the user's own unread one, is black
    // on yellow even when concluded.
    if (focada || (propria && !visto))
        c = {AmareloAndamento, PretoAndamento};
    if (!colunaDaPessoa)
        return c;
    const auto criador = [&] {
        return CoresAndamento{focada ? AmareloAndamento : BrancoAndamento, PretoAndamento,
                              CoresAndamento::Figura::Criador};
    };
    // The order matters when one person is both creator and responsible: a concluded entry returns
    // as creator here, an unfinished one as responsible just below.
    if (e.atendente == a.atendente && concluido)
        return criador();
    if (e.atendente == a.responsavel)
        return focada ? CoresAndamento{AmareloAndamento, PretoAndamento, CoresAndamento::Figura::Responsavel}
                      : CoresAndamento{GrenaAndamento, BrancoAndamento, CoresAndamento::Figura::Responsavel};
    if (e.atendente == a.atendente)
        return criador();
    if (!visto)
        c = {GrenaAndamento, BrancoAndamento};
    if (concluido)
        c = {VerdeAndamento, BrancoAndamento};
    if (propria && !visto)
        c = {AmareloAndamento, PretoAndamento};
    if (propria && visto)
        c = {MarinhoAndamento, BrancoAndamento};
    if (visto && !concluido)
        c = {LaranjaAndamento, BrancoAndamento};
    if (e.atendente == pessoaDoFiltro || propria)
        c = {MarinhoAndamento, BrancoAndamento};
    if (focada)
        c = {AmareloAndamento, PretoAndamento};
    return c;
}
