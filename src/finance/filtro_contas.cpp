/*
 * Turns the fields typed and ticked in an account filter into an SQL condition and a readable
 * summary of what was chosen. MontarFiltro walks the fields in a fixed order and hands each filled
 * one to a Montagem, which gathers conditions and summary parts; the small helpers above it build
 * date literals, LIKE patterns and the or-groups of the lists. The pieces are joined only at the
 * end, so a date or amount that cannot be read ends the work early, with the field named and no
 * condition. The finished condition starts with " and ", so it has to follow a condition the
 * caller's query already holds. The database is used for one thing, turning a legal name into
 * trade names.
 */
#include "finance/filtro_contas.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <QRegularExpression>

#include <optional>

namespace {

// A text that starts with a space counts as blank even when other characters follow, so an
// untouched mask such as "  /  /    " is skipped instead of being refused as a bad date.
bool DataPreenchida(const QString& texto)
{
    return !texto.isEmpty() && texto.at(0) != ' ' && !texto.trimmed().isEmpty();
}

// A typed date as an SQL literal; nothing when it cannot be read.
std::optional<QString> DataFiltro(const QString& texto, bool comHora)
{
    TDateTime valor = 0;
    // More than ten characters after trimming means a time was typed too: "05/05/2024 10:30" has
    // 16 and is read as date and time, while "05/05/2024" has exactly 10 and falls through to the
    // plain date.
    if (comHora && texto.trimmed().size() > 10) {
        if (!LerDataHora(texto.trimmed(), valor))
            return std::nullopt;
        const QDateTime dh = DecodificarDataHora(valor);
        if (!dh.isValid())
            return std::nullopt;
        return ColocarAspas(dh.toString("yyyy-MM-dd HH:mm:ss"));
    }
    if (!LerData(texto.trimmed(), valor))
        return std::nullopt;
    // Reading the text and decoding the number are checked separately, so a value that decodes to
    // no valid calendar date also gives nothing instead of an empty literal.
    const QDate d = DecodificarData(valor);
    if (!d.isValid())
        return std::nullopt;
    // For a column that holds a time, a date typed alone stands for the first instant of that day.
    return comHora ? ColocarAspas(d.toString("yyyy-MM-dd") + " 00:00:00")
                   : ColocarAspas(d.toString("yyyy-MM-dd"));
}

// One of the three list groups (company, payment form, account): the free text and the ticked
// items, on a column of the list's table.
QString GrupoLista(const QString& prefixo, const char* colunaLivre, const char* colunaItem,
                   const QString& livre, const QStringList& itens)
{
    // With free text A and ticked items B and C the result is "((col=A) or (col=B or col=C))";
    // with items alone, "(col=B or col=C)"; with neither, an empty string that the assembly leaves
    // out. The outer parentheses matter because the group is joined to others by "and", which
    // binds tighter than "or".
    QString grupo;
    const bool comLivre = !livre.trimmed().isEmpty();
    if (comLivre)
        grupo = "((" + prefixo + colunaLivre + "=" + ColocarAspas(livre.trimmed()) + ")";
    for (int i = 0; i < itens.size(); ++i) {
        const QString igual = prefixo + colunaItem + "=" + ColocarAspas(itens[i]);
        if (i == 0)
            grupo += (comLivre ? " or (" : "(") + igual;
        else
            grupo += " or " + igual;
    }
    if (!itens.isEmpty())
        grupo += ")";
    if (comLivre)
        grupo += ")";
    return grupo;
}

// The summary's parts of a list group: "(Emp=" + the first three characters, per item.
QString ResumoLista(const char* rotulo, const QString& livre, const QStringList& itens)
{
    // Follows the same rule as GrupoLista for what counts as filled, so the summary names a group
    // exactly when the condition has it.
    QString resumo;
    if (!livre.trimmed().isEmpty())
        resumo += "(" + QString::fromLatin1(rotulo) + "=" + livre.trimmed().left(3) + ")";
    for (const QString& item : itens)
        resumo += "(" + QString::fromLatin1(rotulo) + "=" + item.left(3) + ")";
    return resumo;
}

// Keeps the conditions and the summary in step while the fields are walked. The conditions are
// later joined by "and", so one that contains an "or" must bring its own parentheses.
class Montagem
{
public:
    // Also decides whether the filter is reported as active, so what is added here counts for more
    // than its SQL text.
    QStringList condicoes;
    QString resumo;
    void adicionar(const QString& condicao, const QString& parte = {})
    {
        condicoes << condicao;
        resumo += parte;
    }
};

} // namespace

// Builds a quoted LIKE pattern: "AB" with only `fim` becomes "AB%", a match at the start of the
// column, and with both flags "%AB%", a match anywhere. Backslashes are doubled because LIKE takes
// a backslash as its escape character; a "%" or "_" in the text keeps its wildcard meaning.
QString PadraoLike(const QString& texto, bool inicio, bool fim)
{
    QString padrao = texto;
    padrao.replace("\\", "\\\\");
    return ColocarAspas((inicio ? "%" : "") + padrao + (fim ? "%" : ""));
}

// Stops at the first unreadable field, so with several bad ones only the earliest in the order
// below is reported. `conexao` may be null, in which case the customer text is matched directly
// even when the legal name was asked for.
FiltroMontado MontarFiltro(const CamposFiltro& c, const QString& tipo, bool historico,
                           const QString& documentoAtual, Connection* conexao)
{
    FiltroMontado f;
    const QString tabela = historico ? "hstconta" : "recpag";
    const QString p = tabela + ".";
    Montagem m;
    // Works on the result by reference and also returns a copy of it: the date checks return that
    // copy at once, while the amount checks call it for its effect on `f` and then set one more
    // flag.
    const auto invalido = [&f](const char* campo, const char* legenda) {
        f.campoInvalido = QString::fromLatin1(campo);
        f.legendaInvalida = QString::fromUtf8(legenda);
        f.condicao.clear();
        return f;
    };

    // The three list groups come after the field conditions, whatever their order here.
    const QString empresa = GrupoLista(p, "empresa", "Empresa", c.empresaLivre, c.empresas);
    const QString forma = GrupoLista(p, "formapagamento", "formapagamento", c.formaLivre, c.formas);
    const QString conta = GrupoLista(p, "clienteconta", "clienteconta", c.contaLivre, c.contas);
    const QString resumoEmpresas = ResumoLista("Emp", c.empresaLivre, c.empresas);
    m.resumo += ResumoLista("Fp", c.formaLivre, c.formas) + ResumoLista("Cc", c.contaLivre, c.contas);

    // A date pair: each filled date must be a date.
    struct Data
    {
        // A reference, not a copy: each Data is a temporary built in the call and read before that
        // call ends, so it must not be stored for later.
        const QString& texto;
        const char* campo;
        const char* legenda;
        const char* coluna;
        const char* operador;
        const char* rotulo;
        bool comHora;
    };
    // Returns false only for a filled date that cannot be read; a blank one adds nothing and
    // passes. "05/05/2024" as the start of the due dates adds DataVencimento>= with the quoted
    // 2024-05-05, and " (Venc>=05/05/2024)" to the summary.
    const auto data = [&](const Data& d) -> bool {
        if (!DataPreenchida(d.texto))
            return true;
        const std::optional<QString> literal = DataFiltro(d.texto, d.comHora);
        if (!literal)
            return false;
        m.adicionar(" " + QString::fromLatin1(d.coluna) + d.operador + *literal,
                    " (" + QString::fromUtf8(d.rotulo) + d.operador + d.texto.trimmed() + ")");
        return true;
    };
    if (!data({c.inicioAtualizado, "InicioAtualizado", "a data Início Atualizado", "DataHoraAtualizado",
               ">=", "Atualizado", true}))
        return invalido("InicioAtualizado", "a data Início Atualizado");
    if (!data({c.fimAtualizado, "FimAtualizado", "a data Fim Atualizado", "DataHoraAtualizado",
               "<=", "Atualizado", true}))
        return invalido("FimAtualizado", "a data Fim Atualizado");
    if (!c.operador.trimmed().isEmpty())
        m.adicionar(" Operador like " + PadraoLike(c.operador.trimmed(), false, true),
                    " (Operador=" + c.operador.trimmed() + ")");
    if (!c.principal.trimmed().isEmpty())
        m.adicionar(" CustoPrincipal like " + PadraoLike(c.principal.trimmed(), false, true),
                    " (C.Resultado=" + c.principal.trimmed() + ")");
    // Only trailing blanks are removed, so a leading space stays part of the prefix being matched.
    const QString lote = QString(c.lote).remove(QRegularExpression("\\s+$"));
    if (!lote.isEmpty())
        m.adicionar(" loteconta like " + PadraoLike(lote, false, true), " (Lote=" + lote + ")");
    if (!c.secundario.isEmpty())
        m.adicionar(" CustoSecundario like " + PadraoLike(c.secundario, false, true),
                    " (P.Contas=" + c.secundario + ")");
    const QString cliente = QString(c.cliente).remove(QRegularExpression("\\s+$"));
    if (!cliente.isEmpty()) {
        QString condicao = " " + p + "Cliente like " + PadraoLike(cliente, false, true);
        // The plain prefix condition is built first and replaced only when the lookup finds
        // somebody, so no match, no connection and a failed query all end with the same fallback.
        if (c.razao && conexao) {
            // The legal name picks the customers' trade names, which the entries carry.
            try {
                const ResultSet r = conexao->query("select fantasia,nome from cliente where nome like " +
                                                   PadraoLike(cliente, false, true));
                QStringList nomes;
                for (const auto& linha : r.rows)
                    nomes << "(" + p + "Cliente=" + ColocarAspas(linha[0].value_or(QString())) + ")";
                if (!r.rows.empty()) {
                    // Only the first row's legal name is kept, though every row found joins the
                    // condition; the query sets no order, so with several matches the server
                    // decides which name that is.
                    f.nomeRazao = r.rows[0][1].value_or(QString());
                    // Trade names A1 and A2 give " ((Cliente=A1) or (Cliente=A2))", with the table
                    // prefix and quotes added; the outer pair keeps the alternatives together
                    // among the other conditions.
                    condicao = " (" + nomes.join(" or ") + ")";
                }
            } catch (const SqlError&) {
                // A lookup that fails leaves the plain customer text.
            }
        }
        // A kind outside 1 to 6 leaves the label empty: the condition still applies, but the
        // summary does not mention it.
        QString rotulo;
        if (tipo == "1" || tipo == "3")
            rotulo = " (Fornecedor=";
        else if (tipo == "2" || tipo == "4")
            rotulo = " (Cliente=";
        else if (tipo == "5" || tipo == "6")
            rotulo = " (Vendedor=";
        m.adicionar(condicao, rotulo.isEmpty() ? QString() : rotulo + cliente + ")");
    }
    // A field that is not shown is ignored even if it still holds text, so no hidden value narrows
    // the list; the other fields with a visibility flag follow the same rule.
    if (c.projetoVisivel && !c.projeto.isEmpty())
        m.adicionar(" " + p + "projeto like " + PadraoLike(c.projeto, false, true),
                    " (Projeto=" + c.projeto + ")");
    if (!c.cheque.isEmpty())
        m.adicionar(" NumeroDocumento like " + PadraoLike(c.cheque, false, true),
                    " (Ch/Ct/Bc=" + c.cheque + ")");
    if (!data({c.inicioPrevisto, "InicioPrevisto", "", "DataVencimento", ">=", "Venc", false}))
        return invalido("InicioPrevisto", "a data Início Vencimento");
    if (!data({c.fimPrevisto, "FimPrevisto", "", "DataVencimento", "<=", "Venc", false}))
        return invalido("FimPrevisto", "a data Fim Vencimento");
    if (!data({c.inicioRealizado, "InicioRealizado", "", "DataPagamento", ">=", "Pag", false}))
        return invalido("InicioRealizado", "a data Início Pagamento");
    if (!data({c.fimRealizado, "FimRealizado", "", "DataPagamento", "<=", "Pag", false}))
        return invalido("FimRealizado", "a data Fim Pagamento");
    const QString historicoTexto = QString(c.historico).remove(QRegularExpression("\\s+$"));
    // The text is tried in four spellings, the first three anywhere in the column and the last
    // only at its start. The parentheses keep the alternatives from splitting the surrounding
    // "and" chain.
    if (!historicoTexto.isEmpty())
        m.adicionar(" (Historico like " + PadraoLike(historicoTexto, true, true) + " or Historico like " +
                        PadraoLike(MaiusculasSql(historicoTexto), true, true) + " or Historico like " +
                        PadraoLike(MinusculasAcentos(historicoTexto), true, true) + " or Historico like " +
                        PadraoLike(PrimeiraMaiuscula(historicoTexto), false, true) + ")",
                    " (Histórico=" + historicoTexto + ")");

    // The special types.
    const auto marcado = [&c](const char* item) {
        return c.tiposEspeciais.contains(QString::fromUtf8(item));
    };
    const bool conciliadoSim = marcado("Conciliado SIM");
    const bool conciliadoNao = marcado("Conciliado NÃO");
    // Ticking both options cancels them out, so a condition is added only when exactly one is
    // ticked.
    if (conciliadoSim && !conciliadoNao)
        m.adicionar(" Conciliado=" + ColocarAspas("SIM"), " (Conc=SIM)");
    else if (conciliadoNao && !conciliadoSim)
        m.adicionar(" Conciliado<>" + ColocarAspas("SIM"), " (Conc=NÃO)");
    if (marcado("Cheque em Branco"))
        m.adicionar(" NumeroDocumento=''");
    // Null has to be named here because comparing null with '' is never true in SQL; for the same
    // reason "Com Lote" needs no null test of its own.
    if (marcado("Sem Lote"))
        m.adicionar(" (loteconta='' or loteconta is null)");
    if (marcado("Com Lote"))
        m.adicionar(" loteconta<>''");
    if (marcado("Cheque Preenchido"))
        m.adicionar(" NumeroDocumento<>''");
    // Collected apart from the other conditions because these types are alternatives: ticking two
    // must widen the list, whereas two entries joined by "and" could never both hold.
    QStringList lancamentos;
    const struct
    {
        const char* item;
        const char* valor;
        const char* resumo;
    } tiposLancamento[] = {{"Normal", "NORMAL", " (Tipo=Normal)"},
                           {"Distribuído", "DISTRIBUIDO", " (Tipo=Distribuido)"},
                           {"Distribuidor", "DISTRIBUIDOR", " (Tipo=Distribuidor)"}};
    QString resumoLancamento;
    for (const auto& t : tiposLancamento)
        if (marcado(t.item)) {
            lancamentos << " tipoLancamento=" + ColocarAspas(QString::fromLatin1(t.valor));
            resumoLancamento += QString::fromLatin1(t.resumo);
        }
    const QString grupoLancamento = lancamentos.isEmpty() ? QString() : " (" + lancamentos.join(" or ") + ")";
    m.resumo += resumoLancamento;
    // Keeps entries paid in part: of an expected 100, a payment of 40 is listed, while 0 and 100
    // are not.
    if (marcado("Pago < Recebido"))
        m.adicionar(" valorreal<valorprevisto and valorreal>0");

    const QString documento = QString(c.documento).remove(QRegularExpression("\\s+$"));
    if (!documento.isEmpty())
        m.adicionar(" Documento like " + PadraoLike(documento, true, true), " (Doc=" + documento + ")");

    // The value range, on the kind's value column.
    const bool previsto = tipo == "1" || tipo == "2" || tipo == "5";
    const QString coluna = previsto ? "ValorPrevisto" : "ValorReal";
    const QString palavra = previsto ? "Previsto" : "Real";
    const double menor = TextoParaValor(c.menorValor);
    const double maior = TextoParaValor(c.maiorValor);
    // A bound that counts must be written as the system writes values (no thousands points).
    double lido = 0;
    // Checked only for a bound above zero, since a zero or blank bound takes no part in the range.
    if (menor > 0 && !LerValor(c.menorValor.trimmed(), lido)) {
        invalido("FtMenorValor", ", o menor Valor");
        f.valorInvalido = true;
        return f;
    }
    if (maior > 0 && !LerValor(c.maiorValor.trimmed(), lido)) {
        invalido("FtMaiorValor", ", o maior Valor");
        f.valorInvalido = true;
        return f;
    }
    // Zero means no bound: 10 and 0 give only ">=10", 0 and 50 only "<=50", and 10 and 50 give
    // both inside one pair of parentheses.
    if (menor > 0 && maior == 0)
        m.adicionar(" " + coluna + ">=" + ColocarAspas(ValorSql(menor)),
                    " (" + palavra + " " + SimboloMoeda + " >=" + c.menorValor.trimmed() + ")");
    else if (maior > 0 && menor == 0)
        m.adicionar(" " + coluna + "<=" + ColocarAspas(ValorSql(maior)),
                    " (" + palavra + " " + SimboloMoeda + " <=" + c.maiorValor.trimmed() + ")");
    else if (menor > 0 && maior > 0)
        m.adicionar(" ( " + coluna + "<=" + ColocarAspas(ValorSql(maior)) + " and  " + coluna +
                        ">=" + ColocarAspas(ValorSql(menor)) + ")",
                    " (" + palavra + " " + SimboloMoeda + " >=" + c.menorValor.trimmed() + " " + palavra +
                        " " + SimboloMoeda + " <=" + c.maiorValor.trimmed() + ")");

    if (!data({c.inicioEmissao, "InicioEmissao", "", "DataDocumento", ">=", "Emissão", false}))
        return invalido("InicioEmissao", "a data Início da Emissão");
    if (!data({c.fimEmissao, "FimEmissao", "", "DataDocumento", "<=", "Emissão", false}))
        return invalido("FimEmissao", "a data Fim da Emissão");

    // The filters on the customer's registry: one exists condition over `cliente` for all of them.
    QStringList doCliente;
    // Gathered so that one customer row has to meet all of them; separate exists conditions could
    // each be met by a different row with the same trade name. The summary part is added right
    // away because the condition itself is only written further down.
    if (c.atividadeVisivel && !c.atividade.trimmed().isEmpty()) {
        doCliente << "cliente.atividade=" + ColocarAspas(c.atividade.trimmed());
        m.resumo += " (Atividade=" + c.atividade.trimmed() + ")";
    }
    const QString registro = QString(c.registro).remove(QRegularExpression("\\s+$"));
    if (!registro.isEmpty())
        m.adicionar(" " + p + "Recno=" + ColocarAspas(registro), " (Registro=" + registro + ")");
    if (!c.notaFiscal.trimmed().isEmpty())
        m.adicionar(" NF=" + ColocarAspas(c.notaFiscal.trimmed()), " (NF=" + c.notaFiscal.trimmed() + ")");
    if (c.indicacaoVisivel && !c.indicacao.trimmed().isEmpty()) {
        doCliente << "cliente.indicacao=" + ColocarAspas(c.indicacao.trimmed());
        m.resumo += " (Indicacao=" + c.indicacao.trimmed() + ")";
    }
    if (c.vendedorVendaVisivel && !c.vendedorVenda.trimmed().isEmpty()) {
        // In the history the quoted name carries no added "%", so LIKE compares the whole name; in
        // the current entries it matches by prefix.
        const QString vendedor = historico ? ColocarAspas(c.vendedorVenda.trimmed())
                                           : PadraoLike(c.vendedorVenda.trimmed(), false, true);
        // The sale is found by the first 14 characters of the entry's document, whatever follows
        // them. The outer columns carry their table's name because a bare "cliente" inside the
        // subquery would mean the sale's own column.
        m.adicionar(" exists (select 1 from venda where venda.cliente=" + p +
                        "cliente and venda.vendedor like " + vendedor + " and venda.numero=substring(" + p +
                        "documento,1,14))",
                    " (Vendedor=" + c.vendedorVenda.trimmed() + ")");
    }
    if (c.vendedorClienteVisivel && !c.vendedorCliente.trimmed().isEmpty()) {
        doCliente << "cliente.vendedor like " + PadraoLike(c.vendedorCliente.trimmed(), false, true);
        m.resumo += " (Vendedor=" + c.vendedorCliente.trimmed() + ")";
    }
    if (!doCliente.isEmpty())
        m.condicoes << " exists (select 1 from cliente where cliente.fantasia=" + p + "cliente and " +
                           doCliente.join(" and ") + ")";
    if (c.chequeBranco)
        m.adicionar(" numerodocumento=''");
    const QString auxiliar = QString(c.docAuxiliar).remove(QRegularExpression("\\s+$"));
    if (!auxiliar.isEmpty())
        m.adicionar(" documentoauxiliar like " + PadraoLike(auxiliar, false, true),
                    " (Doc Aux=" + auxiliar + ")");
    // One table serves the whole list, so entries are matched only against documents of the sort
    // the cursor is on; an empty current document falls to sales.
    if (c.operadorVendaVisivel && !c.operadorVenda.trimmed().isEmpty()) {
        // The document table by the entry under the cursor: service orders, production, else sales.
        const QString prefixo = documentoAtual.left(3);
        QString doc = prefixo == "OS-" ? "os" : prefixo == "PD-" ? "producao" : "venda";
        // Maps the table just chosen to its history counterpart: a current document starting with
        // "PD-" gives "producao" and then "prodhst".
        if (historico)
            doc = doc == "os" ? "oshst" : doc == "producao" ? "prodhst" : "movihst";
        // The company is compared along with the number, so a document with the same number in
        // another company does not count.
        m.adicionar(" exists (select 1 from " + doc + " where substring(" + p + "documento,1,14)=" + doc +
                        ".numero and " + p + "empresa=" + doc + ".empresa and " + doc +
                        ".operador=" + ColocarAspas(c.operadorVenda.trimmed()) + ")",
                    " (Operador venda=" + c.operadorVenda.trimmed() + ")");
    }

    // Assembly: the field conditions, then the company, payment-form, account and launch-type
    // groups, each after " and ".
    QStringList partes;
    if (!m.condicoes.isEmpty())
        partes << m.condicoes.join(" and ");
    for (const QString& grupo : {empresa, forma, conta, grupoLancamento})
        if (!grupo.isEmpty())
            partes << grupo;
    // A tax note 5 and a ticked company X give " and  NF='5' and (recpag.Empresa='X')"; the
    // doubled space comes from the one each condition starts with and means nothing to SQL. With
    // no parts the string stays empty, so the caller's query is left as it was.
    f.condicao = partes.isEmpty() ? QString() : " and " + partes.join(" and ");
    // Looks at the field conditions alone: a choice of companies, payment forms, accounts or
    // launch types narrows the list without marking the filter active.
    f.ativo = !m.condicoes.isEmpty();
    f.resumo = (resumoEmpresas.isEmpty() ? QStringLiteral("Todo o Arquivo") : resumoEmpresas) + m.resumo;
    return f;
}
