/*
 * Reads a product's four prices and either writes one into PrecoEscolhido, a reference into the
 * session object, or returns a numbered list to choose from. The three arrays below run in
 * parallel: the price type minus one indexes each of them, so their order must stay the same. An
 * unknown product comes back with encontrado false and PrecoEscolhido unchanged.
 */
#include "core/documents/escolha_preco.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"

QString& PrecoEscolhido = SessaoDoPrograma.sessao.PrecoEscolhido;

namespace {
const char* const ColunasPreco[] = {"PrecoVenda", "PrecoPromocao", "PrecoRevenda", "PrecoPromocaoRevenda"};
const char* const NomesPreco[] = {"NomePrecoVenda", "NomePrecoPromocao", "NomePrecoRevenda",
                                  "NomePrecoPromocaoRevenda"};
const char* const SufixosPreco[] = {" Venda", " Promoção", " Revenda", " Prom Revenda"};
} // namespace

QString NomePreco(int tipo)
{
    if (tipo < 1 || tipo > 4)
        return {};
    const QString nome = Settings().text(NomesPreco[tipo - 1]);
    return nome.isEmpty() ? SimboloMoeda + SufixosPreco[tipo - 1] : nome;
}

QString TextoPreco(double preco)
{
    return TextoFixo(Truncar2(preco), 2, 15);
}

QString TextoPrecoLista(double preco)
{
    return TextoFixo(preco, 2, 15).rightJustified(10, u' ');
}

EscolhaPreco PrepararEscolhaPreco(const QString& produto, const QString& filtro)
{
    EscolhaPreco r;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    if (!LocalizarRegistro(q, rede, "estoque", "recno", produto,
                           "PrecoPromocao,PrecoRevenda,PrecoPromocaoRevenda,PrecoVenda"))
        return r;
    r.encontrado = true;
    double precos[4];
    for (int i = 0; i < 4; ++i)
        precos[i] = q.fieldByName(ColunasPreco[i]).asFloat();

    if (precos[1] + precos[2] + precos[3] == 0) {
        PrecoEscolhido = TextoPreco(precos[0]);
        return r;
    }
    const qint64 direto = TextoParaInteiro(filtro);
    // A direct pick takes the price as it stands, even when it is zero. A number above 4, such as
    // 12, chooses nothing and offers no rows.
    if (direto > 0) {
        if (direto <= 4)
            PrecoEscolhido = TextoPreco(precos[direto - 1]);
        return r;
    }
    const bool todos = filtro.trimmed().isEmpty() || filtro.trimmed() == "0";
    for (int tipo = 1; tipo <= 4; ++tipo) {
        if (precos[tipo - 1] <= 0 || (!todos && !filtro.contains(QString::number(tipo))))
            continue;
        // The row number counts only the offered prices, while tipo keeps the price type: with an
        // empty filter and only types 1 and 3 above zero, type 3 becomes row 2.
        r.opcoes << OpcaoPreco{int(r.opcoes.size()) + 1, tipo, NomePreco(tipo), precos[tipo - 1]};
    }
    r.mostrarJanela = r.opcoes.size() > 1;
    return r;
}
