#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/documents/document_counters.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/valor_lembrado.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/pagamentos_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/produtos_movimento_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfce/issuing/tributacao_nfce.h"
#include "fiscal/nfce/issuing/validacao_nfce.h"
#include "platform/sql/case_folded_names.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace {

Connection& RedePreparoNFCe()
{
    return QvDbGlobal().Rede;
}

bool AvisoPreparoNFCe(const QString& texto, const QString& titulo = QStringLiteral("Atenção"))
{
    MostrarMensagem(texto, titulo, "OK");
    return false;
}

// What the checks before the note ask of the movement and its items, with what they read for the
// build.
struct VerificacoesPreparoNFCe
{
    bool NcmForaDoTamanho = false, SemPisCofins = false, Digitados = false, Calculados = false;
    QString Modelo, Serie;
    // The codes of the items (of any kind) that carry an ICMS-ST rate; null when the reading did
    // not ask.
    std::optional<QStringList> ItensComIcmsSt;
    // Likewise the items that carry IPI: a rate (the item's IPI group) or a value (the note's IPI
    // total).
    std::optional<QStringList> ItensComIpi;
    std::optional<LeiturasPreparoNFCe> Lido;
};

// An item's ICMS figures typed on it (any of them), of the items under `i`.
QString IcmsDigitadoNFCe(const QString& i)
{
    return "(coalesce(trim(" + i + "ValorBCIcms),'')<>'' or coalesce(trim(" + i + "ValorIcms),'')<>'' or " +
           "coalesce(trim(" + i + "ValorBCIcmsST),'')<>'' or coalesce(trim(" + i + "ValorIcmsST),'')<>'')";
}

QString PorRecnoNFCe(const DocumentoNFCe& doc)
{
    return " where recno=" + ColocarAspas(QString::number(doc.Recno));
}

// The names of the tax computation's columns in the sale's one reading.
const QString PrefixoImpostosVendaNFCe = QStringLiteral("imposto_");

// The items taken in the order of their rows' ids.
bool ItensNaOrdemDasLinhasNFCe(const QString& ordem)
{
    return ordem.compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0;
}

// The stock row's columns the sale's one reading carries for the build and the tax computation,
// each under "produto_" and its name.
QStringList ColunasProdutoDaVendaNFCe()
{
    return (ColunasProdutoMontagemNFCe + ',' + ColunaProdutoImpostoNFCe).split(',');
}

// A column of the sale's one reading by its name.
size_t ColunaDaVendaNFCe(const ResultSet& venda, const QString& nome)
{
    for (size_t c = 0; c < venda.columns.size(); ++c)
        if (SameIgnoringCase(venda.columns[c].name, nome))
            return c;
    throw std::logic_error("coluna ausente da leitura da venda: " + nome.toStdString());
}

// The rows of the sale's one reading that stand for the note's items, in the reading's order: each
// item once (its kind as the server compares it: a kind left null is none), on the row of its
// product's stock row of the lowest id, the one the build takes.
std::vector<size_t> LinhasDosItensNFCe(const ResultSet& venda)
{
    const size_t naNota = ColunaDaVendaNFCe(venda, "item_na_nota"), recno = ColunaDaVendaNFCe(venda, "recno"),
                 produto = ColunaDaVendaNFCe(venda, "produto");
    const auto id = [](const std::optional<QString>& v) {
        return v ? v->toLongLong() : std::numeric_limits<qint64>::max();
    };
    std::vector<size_t> linhas;
    QHash<QString, size_t> porItem;
    for (size_t l = 0; l < venda.rows.size(); ++l) {
        const auto& linha = venda.rows[l];
        if (linha[naNota].value_or(QString()) != QLatin1String("1"))
            continue;
        const QString item = linha[recno].value_or(QString());
        const auto achado = porItem.constFind(item);
        if (achado == porItem.constEnd()) {
            porItem.insert(item, linhas.size());
            linhas.push_back(l);
        } else if (id(linha[produto]) < id(venda.rows[linhas[*achado]][produto])) {
            linhas[*achado] = l;
        }
    }
    return linhas;
}

// The columns of a sale read once for its preparation and the build that follows that differ from
// row to row: every item (the build's columns and the taxation refresh's) with every stock row of its
// code and every tax code row of its product's situation, and what the checks ask of each such row.
// The items are `i`.
QStringList FormarColunasItemVendaNFCe(const DocumentoNFCe& doc)
{
    QStringList colunas;
    for (const char* nome : ColunasItemLidasNFCe)
        colunas << "i." + QString::fromLatin1(nome);
    colunas << QStringLiteral("i.ClassificacaoFiscal") << ColunasRegistroTributacaoItens(doc.Empresa);
    for (const QString& nome : ColunasProdutoDaVendaNFCe())
        colunas << "p." + nome + " as produto_" + nome;
    // As the checks compare them on the server: the NCM of 2, 8 or 9 digits of every stock row of the
    // item's code, the kinds of item, the PIS and COFINS codes and the ICMS figures typed.
    colunas << QStringLiteral("(i.tipo<>'R') as item_na_nota")
            << QStringLiteral("(i.tipo<>'X') as item_com_icms")
            << QStringLiteral("(length(p.ncm) not in (2,8,9) or p.ncm is null) as ncm_fora")
            << QStringLiteral(
                   "(i.piscst='' or i.piscst is null or i.cofcst='' or i.cofcst is null) as sem_pis_cofins")
            << IcmsDigitadoNFCe("i.") + " as icms_digitado"
            // What the transport weighs of each item's product.
            << QStringLiteral("p.peso as produto_peso")
            << QStringLiteral("p.pesoliquido as produto_pesoliquido");
    return colunas;
}

// The same joined, formed once for the company.
const QString& ColunasItemVendaNFCe(const DocumentoNFCe& doc)
{
    thread_local ValorLembrado<QString> lembradas;
    return lembradas.valor(doc.Empresa, [&doc] { return FormarColunasItemVendaNFCe(doc).join(','); });
}

// A column of that reading alike on every row: its name, as the reading computes it (over the
// sale's header joined as `h`, the company as `e` and the partner as `c`, the rest by subqueries),
// and as the movement's own reading of one row computes it over the single rows it joins beside
// (JuncoesDocumentoVendaNFCe).
struct ColunaDocumentoVendaNFCe
{
    QString Nome, NaVenda, NaJuncao;
};

// Those columns, after the ones of every row: the sale's discount, the movement's model and series,
// the nature, the note recorded, the sale's freight, the header's totals while the loader's figures
// stand (`comCabecalho`) and the document tax computation's row (`comImpostos`: the company's
// options, the partner with its state's margin and the header's figures). The header's own as the
// header joined has them: the reading asks nothing the movement's loading found, so it can be sent
// before that loading is done.
std::vector<ColunaDocumentoVendaNFCe> ColunasDocumentoVendaNFCe(const DocumentoNFCe& doc, bool comCabecalho,
                                                                bool comImpostos)
{
    std::vector<ColunaDocumentoVendaNFCe> colunas;
    const auto doCabecalho = [&colunas](const QString& nome, const QString& coluna) {
        colunas.push_back({nome, "h." + coluna, "h." + coluna});
    };
    doCabecalho(QStringLiteral("descontototal"), QStringLiteral("descontototal"));
    doCabecalho(QStringLiteral("modelo_movimento"), QStringLiteral("modelo"));
    doCabecalho(QStringLiteral("serie_movimento"), QStringLiteral("serie"));
    colunas.push_back(
        {QStringLiteral("natureza_movimento"),
         QStringLiteral("(select descricao from natureza where codigo=coalesce(h.natureza,'') limit 1)"),
         QStringLiteral("vnat.descricao")});
    colunas.push_back({QStringLiteral("autorizacao_movimento"), ColunaAutorizacaoNFCe(doc),
                       QStringLiteral("vdanfe.autorizacao")});
    doCabecalho(QStringLiteral("frete_movimento"), QStringLiteral("frete"));
    if (comCabecalho)
        for (const QString& coluna : ColunasCabecalhoTotaisNFCe.split(','))
            doCabecalho("cabecalho_" + coluna, coluna);
    if (comImpostos)
        for (const auto& [nome, expressao] : ColunasImpostosNotaFiscalUmaAUma(
                 doc.Tabela + "det", doc.Empresa, doc.Numero, PrefixoImpostosVendaNFCe))
            colunas.push_back(
                {nome, expressao,
                 nome == PrefixoImpostosVendaNFCe + "cliente_mva" ? QStringLiteral("vest.mva") : expressao});
    return colunas;
}

// The single rows the movement's reading joins for those columns (its header is `h`), the shop's
// options' with them: each by its index, so the reading's first row has each one's first row. The
// company and the partner are `e` and `c`, or the reading's own `emit` and `dest` (`partesJuntadas`).
QString JuncoesDocumentoVendaNFCe(const QString& empresa, const QString& numero, const QString& destinatario,
                                  bool partesJuntadas)
{
    return (partesJuntadas ? QString()
                           : " left join empresa e on e.descricao=" + ColocarAspas(empresa) +
                                 JuncaoClienteDaChave("c", destinatario)) +
           " left join natureza vnat on vnat.codigo=coalesce(h.natureza,'') left join danfe vdanfe on "
           "vdanfe.empresa=" +
           ColocarAspas(empresa) + " and vdanfe.numero=" + ColocarAspas(numero) +
           " and vdanfe.tiponfcnfe='NFC' left join estado vest on vest.codigo=" +
           (partesJuntadas ? "dest" : "c") + ".uf" + JuncoesOpcoesLojaNFCe();
}

// The joins of the reading's columns from the items (`i`), with the tax computation's row.
QString JuncoesVendaNFCe(const DocumentoNFCe& doc, bool comImpostos)
{
    return JuncoesRegistroTributacaoItens(doc.Empresa) +
           (comImpostos ? " left join empresa e on e.descricao=" + ColocarAspas(doc.Empresa) +
                              JuncaoClienteDaChave("c", doc.Partes.ChaveDestinatario)
                        : QString());
}

// The items' order: those in the order of their rows are put in order here, the server would sort
// these wide rows through a temporary table.
QString OrdemVendaNFCe(const DocumentoNFCe& doc)
{
    const QString ordem = OrdemItensNFCe(doc);
    return ItensNaOrdemDasLinhasNFCe(ordem) ? QString() : " order by i." + ordem + ",i.recno";
}

// The sale's one reading: with the shop's options last, and without them.
struct SqlVendaNFCe
{
    QString ComOpcoes, SemOpcoes;
};
SqlVendaNFCe SqlVendaDoPreparoNFCe(const DocumentoNFCe& doc, bool comCabecalho, bool comImpostos)
{
    const QString empresa = ColocarAspas(doc.Empresa), numero = ColocarAspas(doc.Numero);
    const QString origem = " from vendadet i" + JuncoesVendaNFCe(doc, comImpostos) +
                           " left join venda h on h.numero=" + numero + " and h.empresa=" + empresa +
                           " where i.numero=" + numero + " and i.empresa=" + empresa + OrdemVendaNFCe(doc);
    QStringList colunas{ColunasItemVendaNFCe(doc)};
    for (const ColunaDocumentoVendaNFCe& c : ColunasDocumentoVendaNFCe(doc, comCabecalho, comImpostos))
        colunas << c.NaVenda + " as " + c.Nome;
    const QString sql = "select " + colunas.join(',');
    return {sql + "," + ColunasOpcoesLojaNFCe(doc) + origem, sql + origem};
}

// The items' part of that reading alone, the movement's reading bringing the rest
// (ColunasDocumentoVendaMovimentoNFCe).
QString SqlItensVendaNFCe(const DocumentoNFCe& doc)
{
    const QString empresa = ColocarAspas(doc.Empresa), numero = ColocarAspas(doc.Numero);
    return "select " + ColunasItemVendaNFCe(doc) + " from vendadet i" +
           JuncoesRegistroTributacaoItens(doc.Empresa) + " where i.numero=" + numero +
           " and i.empresa=" + empresa + OrdemVendaNFCe(doc);
}

// The sale's one reading made of its items' part (`itens`) and the movement's reading's row that
// brought the rest (`documento`, those columns alone, in order): that row's cells on every row.
ResultSet JuntarLeituraVendaNFCe(ResultSet itens, const ResultSet& documento)
{
    if (documento.rows.empty())
        return itens;
    const std::vector<std::optional<QString>>& celulas = documento.rows.front();
    itens.columns.insert(itens.columns.end(), documento.columns.begin(), documento.columns.end());
    for (auto& linha : itens.rows)
        linha.insert(linha.end(), celulas.begin(), celulas.end());
    return itens;
}

// The sale read once by a reading of its own. None for a service order, a sale without items,
// inside a unit of work (a refused statement would break it), or where a table or column is missing
// (a database not structured yet): the steps read each their own.
std::optional<LeituraVendaNFCe> LerVendaDoPreparoNFCe(Connection& rede, const DocumentoNFCe& doc,
                                                      bool comCabecalho, bool comImpostos = false)
{
    if (doc.Tabela != "venda" || rede.inTransaction())
        return std::nullopt;
    // The rest of the reading as the movement's reading brought it a moment before: the items alone.
    if (doc.DocumentoVendaLido && comCabecalho && comImpostos) {
        try {
            LeituraVendaNFCe venda;
            venda.ComCabecalho = venda.ComOpcoes = true;
            venda.Linhas =
                JuntarLeituraVendaNFCe(rede.queryKept(SqlItensVendaNFCe(doc)), *doc.DocumentoVendaLido);
            if (!venda.Linhas.rows.empty())
                return venda;
            return std::nullopt;
        } catch (const SqlError& e) {
            if (!FalhaTabelaAusente(e) && !FalhaColunaAusente(e))
                throw;
        }
        return std::nullopt;
    }
    const SqlVendaNFCe sql = SqlVendaDoPreparoNFCe(doc, comCabecalho, comImpostos);
    try {
        // The shop's options last, when their tables are there to be read with the rest (else the
        // build asks them itself, creating what is missing).
        LeituraVendaNFCe venda;
        venda.ComCabecalho = comCabecalho;
        std::optional<ResultSet> lida = LeituraComOpcoesLojaNFCe(rede, sql.ComOpcoes);
        venda.ComOpcoes = lida.has_value();
        venda.Linhas = lida ? std::move(*lida) : rede.queryKept(sql.SemOpcoes);
        if (!venda.Linhas.rows.empty())
            return venda;
    } catch (const SqlError& e) {
        if (!FalhaTabelaAusente(e) && !FalhaColunaAusente(e))
            throw;
    }
    return std::nullopt;
}

// The checks' answers from the sale's one reading, with the items and products the build takes:
// the items' cells are moved out of the reading.
VerificacoesPreparoNFCe VerificacoesDaVendaNFCe(LeituraVendaNFCe&& lida, bool comCabecalho, bool porRecno)
{
    ResultSet& venda = lida.Linhas;
    const auto coluna = [&venda](const QString& nome) { return ColunaDaVendaNFCe(venda, nome); };
    const size_t naNota = coluna("item_na_nota"), comIcms = coluna("item_com_icms"),
                 ncmFora = coluna("ncm_fora"), semPisCofins = coluna("sem_pis_cofins"),
                 digitado = coluna("icms_digitado"), produto = coluna("produto"), recno = coluna("recno"),
                 codigo = coluna("codigo"), escalares = coluna("modelo_movimento");
    const auto um = [](const std::optional<QString>& v) { return v && *v == QLatin1String("1"); };
    VerificacoesPreparoNFCe v;
    // The checks over every row: the NCM of every stock row of an item's code counts.
    for (const auto& linha : venda.rows) {
        if (!um(linha[naNota]))
            continue;
        v.NcmForaDoTamanho = v.NcmForaDoTamanho || (linha[produto] && um(linha[ncmFora]));
        v.SemPisCofins = v.SemPisCofins || um(linha[semPisCofins]);
        if (um(linha[comIcms]))
            (um(linha[digitado]) ? v.Digitados : v.Calculados) = true;
    }
    // Every item once, whatever its kind, as the NFC-e checks look at them.
    {
        const size_t st = coluna("icmssubstituicao"), ipi = coluna("ipi"), vlipi = coluna("vlipi");
        QSet<QString> vistos;
        v.ItensComIcmsSt.emplace();
        v.ItensComIpi.emplace();
        for (const auto& linha : venda.rows) {
            const QString item = linha[recno].value_or(QString());
            if (vistos.contains(item))
                continue;
            vistos.insert(item);
            if (linha[st].value_or(QString()).toDouble() > 0)
                v.ItensComIcmsSt->push_back(linha[codigo].value_or(QString()).trimmed());
            if (linha[ipi].value_or(QString()).toDouble() > 0 ||
                linha[vlipi].value_or(QString()).toDouble() != 0)
                v.ItensComIpi->push_back(linha[codigo].value_or(QString()).trimmed());
        }
    }
    // The build's items, where the rows came in (the reading's order, or the rows' ids), and each
    // code's stock row: the one its items stand on.
    std::vector<size_t> linhas = LinhasDosItensNFCe(venda);
    if (porRecno)
        std::stable_sort(linhas.begin(), linhas.end(), [&venda, recno](size_t a, size_t b) {
            return venda.rows[a][recno].value_or(QString()).toLongLong() <
                   venda.rows[b][recno].value_or(QString()).toLongLong();
        });
    const size_t colunasItem = std::size(ColunasItemLidasNFCe);
    ResultSet itens, produtos;
    itens.columns.assign(venda.columns.begin(), venda.columns.begin() + std::ptrdiff_t(colunasItem));
    // The stock rows as the build reads them: the code, then its columns by their own names.
    std::vector<size_t> deProduto{codigo};
    produtos.columns.push_back(venda.columns[codigo]);
    for (const QString& nome : ColunasProdutoDaVendaNFCe()) {
        deProduto.push_back(coluna("produto_" + nome));
        ColumnInfo info = venda.columns[deProduto.back()];
        info.name = nome;
        produtos.columns.push_back(std::move(info));
    }
    QSet<QString> codigos;
    itens.rows.reserve(linhas.size());
    for (const size_t l : linhas) {
        auto& linha = venda.rows[l];
        const QString chave = ProdutosMovimentoNFCe::Chave(linha[codigo].value_or(QString()));
        if (linha[produto] && !codigos.contains(chave)) {
            codigos.insert(chave);
            std::vector<std::optional<QString>> p;
            p.reserve(deProduto.size());
            for (const size_t c : deProduto)
                p.push_back(linha[c]);
            produtos.rows.push_back(std::move(p));
        }
        // Each row once: nothing reads its item's cells after this.
        itens.rows.emplace_back(std::make_move_iterator(linha.begin()),
                                std::make_move_iterator(linha.begin() + std::ptrdiff_t(colunasItem)));
    }
    const auto& linha = venda.rows[0];
    const auto texto = [&linha](size_t c) { return linha[c].value_or(QString()); };
    v.Modelo = texto(escalares).trimmed();
    v.Serie = texto(escalares + 1).trimmed();
    LeiturasPreparoNFCe lido;
    lido.Natureza = texto(escalares + 2);
    lido.Autorizacao = texto(escalares + 3);
    lido.FreteVenda = texto(escalares + 4).toDouble();
    lido.DescontoTotal = texto(coluna("descontototal")).toDouble();
    lido.TotalDosItens = true;
    if (lida.ComCabecalho && comCabecalho)
        lido.Cabecalho = CabecalhoTotaisDaLinhaNFCe(
            linha, coluna("cabecalho_" + ColunasCabecalhoTotaisNFCe.section(',', 0, 0)));
    if (lida.ComOpcoes) {
        // The shop's options are the reading's last columns.
        const size_t opcoes = venda.columns.size() - QuantasColunasOpcoesLojaNFCe;
        OpcoesLojaDaLinhaNFCe([&texto, opcoes](int c) { return texto(opcoes + size_t(c)); }, lido);
    }
    lido.Itens = std::move(itens);
    lido.Produtos = std::move(produtos);
    v.Lido = std::move(lido);
    return v;
}

// The same checks by a reading of their own, after the items were rewritten or where the one
// reading of the sale is not made.
VerificacoesPreparoNFCe LerVerificacoesNFCe(Connection& rede, const DocumentoNFCe& doc)
{
    const QString empresa = ColocarAspas(doc.Empresa);
    const QString numero = ColocarAspas(doc.Numero);
    // The NCM of every item, the model and series of the movement, and what the checks below ask
    // of the items, in one reading. The NCM is 2 digits (services, no product), 8, or 9 (with the
    // EX). The sale's items are checked also for a service order, as the shop has always had it.
    // Of the items, in one pass over them (null without any): one without its PIS or COFINS code,
    // and, leaving out the items of kind "X" (as the server compares the kind), one with an ICMS
    // figure typed and one with none.
    const QString porRecno = PorRecnoNFCe(doc);
    const QString icmsDigitado = IcmsDigitadoNFCe({});
    // With them, what the build that follows reads of the nature, the note recorded, the sale's
    // sums and, while the loader's tax figures stand, the header's totals: each as the build reads
    // it, handed on to it.
    const bool comCabecalho = doc.ImpostosCalculados.has_value();
    QStringList cabecalho;
    for (const QString& coluna : ColunasCabecalhoTotaisNFCe.split(','))
        cabecalho << "cab." + coluna;
    const QString itens = "(select max(piscst='' or piscst is null or cofcst='' or cofcst is null) "
                          "sempiscofins,max(tipo<>'X' and " +
                          icmsDigitado + ") digitados,max(tipo<>'X' and not " + icmsDigitado +
                          ") calculados from " + doc.Tabela + "det where numero=" + numero +
                          " and empresa=" + empresa + " and tipo<>'R') itens";
    const QString colunas =
        "select exists(select 1 from vendadet inner join estoque on estoque.codigo=vendadet.codigo and "
        "estoque.empresa=vendadet.empresa where numero=" +
        numero + " and vendadet.empresa=" + empresa +
        " and tipo<>'R' and (length(estoque.ncm) not in (2,8,9) or estoque.ncm is null)),(select modelo "
        "from " +
        doc.Tabela + porRecno + "),(select serie from " + doc.Tabela + porRecno +
        "),itens.sempiscofins,itens.digitados,itens.calculados," + ColunasNaturezaNFCe(doc) + "," +
        ColunasSomasNotaNFCe(doc) + (comCabecalho ? "," + cabecalho.join(',') : QString());
    const QString origem = " from " + itens +
                           (comCabecalho ? " left join " + doc.Tabela + " cab on cab.numero=" + numero +
                                               " and cab.empresa=" + empresa
                                         : QString());
    // The shop's options last, when their tables are there to be read with the rest.
    std::optional<ResultSet> comOpcoes =
        LeituraComOpcoesLojaNFCe(rede, colunas + "," + ColunasOpcoesLojaNFCe(doc) + origem);
    const ResultSet movimento = comOpcoes ? std::move(*comOpcoes) : rede.query(colunas + origem);
    const auto celula = [&movimento](size_t coluna) {
        return movimento.rows.empty() ? QString() : movimento.rows[0][coluna].value_or(QString()).trimmed();
    };
    VerificacoesPreparoNFCe v;
    if (!movimento.rows.empty()) {
        const auto& linha = movimento.rows[0];
        const auto texto = [&linha](size_t coluna) { return linha[coluna].value_or(QString()); };
        LeiturasPreparoNFCe lido;
        lido.Natureza = texto(6);
        lido.Autorizacao = texto(7);
        lido.FreteVenda = texto(8).toDouble();
        lido.TotalItens = texto(9).toDouble();
        lido.DescontoTotal = texto(10).toDouble();
        if (comCabecalho)
            lido.Cabecalho = CabecalhoTotaisDaLinhaNFCe(linha, 11);
        if (comOpcoes) {
            const size_t opcoes = 11 + (comCabecalho ? size_t(cabecalho.size()) : 0);
            OpcoesLojaDaLinhaNFCe([&texto, opcoes](int c) { return texto(opcoes + size_t(c)); }, lido);
        }
        v.Lido = std::move(lido);
    }
    v.NcmForaDoTamanho = celula(0) == "1";
    v.Modelo = celula(1);
    v.Serie = celula(2);
    v.SemPisCofins = celula(3) == "1";
    v.Digitados = celula(4) == "1";
    v.Calculados = celula(5) == "1";
    return v;
}

// The codes of the movement's items that carry an ICMS-ST rate and of those that carry IPI, by a
// reading of their own.
void LerItensComIcmsStEIpiNFCe(Connection& rede, const DocumentoNFCe& doc, VerificacoesPreparoNFCe& v)
{
    const ResultSet itens = rede.query("select codigo,icmssubstituicao>0,(ipi>0 or vlipi<>0) from " +
                                       doc.Tabela + "det where numero=" + ColocarAspas(doc.Numero) +
                                       " and empresa=" + ColocarAspas(doc.Empresa) +
                                       " and (icmssubstituicao>0 or ipi>0 or vlipi<>0) order by recno");
    v.ItensComIcmsSt.emplace();
    v.ItensComIpi.emplace();
    for (const auto& linha : itens.rows) {
        const QString codigo = linha[0].value_or(QString()).trimmed();
        if (linha[1].value_or(QString()) == QLatin1String("1"))
            v.ItensComIcmsSt->push_back(codigo);
        if (linha[2].value_or(QString()) == QLatin1String("1"))
            v.ItensComIpi->push_back(codigo);
    }
}

} // namespace

bool PrepararEmissaoNFCe(DocumentoNFCe& doc, bool previa, bool numerar)
{
    Connection& rede = RedePreparoNFCe();
    const QString empresa = ColocarAspas(doc.Empresa);
    const QString numero = ColocarAspas(doc.Numero);
    const QString onde = " where empresa =" + empresa + " and numero=" + numero;

    // A sale is read once for the refresh, the checks and the build, while nothing rewrites its items.
    doc.PreparoLido.reset();
    std::optional<LeituraVendaNFCe> venda = std::exchange(doc.VendaCarregada, std::nullopt);
    if (!venda)
        venda = LerVendaDoPreparoNFCe(rede, doc, doc.ImpostosCalculados.has_value());
    // Items rewritten here make the loader's tax figures stale: the build computes them again.
    const std::optional<QString> ncmPadrao = std::exchange(doc.NcmPadraoCarregado, std::nullopt);
    if (AtualizarTributacaoItensVenda(doc.Empresa, doc.Numero, ncmPadrao ? &*ncmPadrao : nullptr,
                                      venda ? &venda->Linhas : nullptr)) {
        doc.ImpostosCalculados.reset();
        venda.reset();
    }
    VerificacoesPreparoNFCe verificacoes =
        venda ? VerificacoesDaVendaNFCe(std::move(*venda), doc.ImpostosCalculados.has_value(),
                                        ItensNaOrdemDasLinhasNFCe(OrdemItensNFCe(doc)))
              : LerVerificacoesNFCe(rede, doc);
    doc.PreparoLido = std::move(verificacoes.Lido);
    if (verificacoes.NcmForaDoTamanho)
        return AvisoPreparoNFCe(
            NomeUsuario +
            ", foi verificado na lista de itens da nota código(s) com o NCM/NBS diferente do permitido(2,8 "
            "ou "
            "9) ou em branco, Vá no cadastro de estoque localize o produto e na aba fiscal preencha ou "
            "corrija "
            "o NCM! em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não "
            "tenha produto (Ex. transferência de crédito, crédito do ativo imobilizado, etc.), informar o "
            "código "
            "00 (zeros) (v2.0). Operação abortada!");

    QString modelo = verificacoes.Modelo;
    const bool semModelo = modelo.isEmpty();
    if (semModelo) {
        modelo = QStringLiteral("65");
        if (!previa)
            ExecutaSql("update " + doc.Tabela + " set modelo=65" + onde, &rede);
    }
    if (verificacoes.Serie.isEmpty()) {
        const QString serie =
            PrimeiroCampoSql("select serienotafiscal from empresa where descricao=" + empresa, &rede)
                .trimmed();
        if (!serie.isEmpty())
            ExecutaSql("update " + doc.Tabela + " set serie=" + ColocarAspas(serie) + onde, &rede);
        // The note goes in the series the movement now has: the silent loader fills none, and the
        // note went out in series 1 while its movement said the company's.
        doc.Serie = serie;
    } else {
        doc.Serie = verificacoes.Serie;
    }
    doc.Modelo = modelo;
    if (previa)
        return true;

    // The model as the movement now has it: the one read, or the 65 just written.
    if (!semModelo && modelo != "65")
        return AvisoPreparoNFCe("O modelo precisa ser preenchido com 65!", "NFC-e");

    // No NFC-e carries ICMS-ST: its value would exceed what the customer paid and SEFAZ refuses it
    // for the payments. Nor IPI: SEFAZ refuses an NFC-e with an IPI group, and an IPI value without
    // the group would leave the note's total differing from its items'; such a sale takes an NF-e.
    // Told before a number is drawn or anything is signed, whichever way the note comes (the cash
    // desk, the NFC-e menu's batch, the background re-send, the form).
    if (!verificacoes.ItensComIcmsSt || !verificacoes.ItensComIpi)
        LerItensComIcmsStEIpiNFCe(rede, doc, verificacoes);
    if (!verificacoes.ItensComIcmsSt->isEmpty() || !verificacoes.ItensComIpi->isEmpty()) {
        QString lista;
        for (const QString& codigo : *verificacoes.ItensComIcmsSt)
            lista += ProblemaItemIcmsStNFCe(codigo) + "\r\n";
        for (const QString& codigo : *verificacoes.ItensComIpi)
            lista += ProblemaItemIpiNFCe(codigo) + "\r\n";
        MostrarInconsistenciasNFCe(doc.Empresa, doc.Numero, lista);
        return false;
    }

    // Items with ICMS typed by hand among items computed by the system, and items without their
    // PIS or COFINS code.
    const bool semPisCofins = verificacoes.SemPisCofins, digitados = verificacoes.Digitados,
               calculados = verificacoes.Calculados;
    if (digitados && calculados &&
        MostrarMensagem(
            NomeUsuario +
                ", NFce existem itens que foram preenchidos tributos manualmente e outros itens serão "
                "calculados automaticamente. Recomendamos preencher todos os tributos dos itens "
                "manualmente ou deixar que o sistema calcule todos automaticamente, deseja continuar?",
            "Responda-me", "?") != "SIM")
        return false;

    if (semPisCofins && ConfigAtiva("nfeexigepiscofins"))
        return AvisoPreparoNFCe(
            NomeUsuario + ", existem lançamentos sem definição de código Pis ou cofins, foi configurado que "
                          "não é possível emitir NFE sem esses códigos!");

    if (numerar) {
        try {
            NumerarEmissaoNFCe(doc);
        } catch (const MovimentoNumeradoEmOutraEstacao&) {
            return AvisoPreparoNFCe(AvisoMovimentoNumeradoNFCe(doc));
        }
    }
    return true;
}

QString AvisoMovimentoNumeradoNFCe(const DocumentoNFCe& doc)
{
    const QString nf =
        PrimeiroCampoSql("select nf from " + doc.Tabela + " where empresa=" + ColocarAspas(doc.Empresa) +
                             " and numero=" + ColocarAspas(doc.Numero),
                         &RedePreparoNFCe())
            .trimmed();
    return nf.isEmpty() ? NomeUsuario + ", este movimento não foi encontrado, verifique!"
                        : NomeUsuario + ", a nota deste movimento já foi numerada em outra estação (" + nf +
                              "), verifique!";
}

namespace {

// The receipt number the pharmacy programme was given for this sale when it confirmed the
// authorisation at the payment screen: that confirmation drew it from the NFC-e counter, and the
// programme's receipt confirmation and linked receipt carry it, so the sale's note takes it
// instead of drawing another. Empty when the sale has no confirmed request, the request was
// reversed, or another note already holds the number.
QString NumeroConfirmadoPelaFarmacia(Connection& rede, const DocumentoNFCe& doc)
{
    if (doc.Numero.trimmed().isEmpty())
        return {};
    // The request's number, unless a note already holds it (the counter's own check).
    const QString numero = "cast(f.cupomfiscal as unsigned)";
    const QString seis = "if(length(" + numero + ")<6,lpad(" + numero + ",6,'0')," + numero + ")";
    // A database the programme's table was never made in has no request of it: its refusal leaves
    // the unit the numbering runs in whole (any other failure still undoes it). Asked at every
    // sale's numbering, the server keeps it prepared on the session.
    ResultSet r;
    try {
        TolerateRefusal semTabela(rede, {SqlError::Kind::MissingTable});
        r = rede.queryKept(
            "select " + numero + " from farmaciapopular f where f.empresa=" + ColocarAspas(doc.Empresa) +
            " and f.numero=" + ColocarAspas(doc.Numero) +
            " and f.status in ('Aguardando Fechamento','Venda Fechada') and coalesce(f.codigocansus,'')=''"
            " and coalesce(f.cupomfiscal,'') regexp '^[0-9]+$' and coalesce(f.cupomfiscal,'') regexp '[1-9]'"
            " and not exists (select 1 from danfe d where d.notafiscal=concat('00'," +
            seis + ")" + (NumeracaoMultiEmpresa ? " and d.empresa=f.empresa" : QString()) +
            " and ((d.danfe is null) or (SUBSTRING(d.danfe, 21, 2)='65')) and d.tiponfcnfe='NFC')"
            " order by f.recno limit 1");
    } catch (const SqlError& e) {
        if (e.kind() != SqlError::Kind::MissingTable)
            throw;
        return {};
    }
    if (r.rows.empty() || r.rows.front().empty())
        return {};
    return r.rows.front().front().value_or(QString());
}

} // namespace

void NumerarEmissaoNFCe(DocumentoNFCe& doc, const QString& contador, std::optional<int> codigoNumerico)
{
    // A note number only for a movement without one; drawn and written in one unit of work (the
    // caller's, when it has one open: the issue stores the signed note in the same unit).
    if (NumeradoNFCe(doc))
        return;
    Connection& rede = RedePreparoNFCe();
    const QString empresa = ColocarAspas(doc.Empresa);
    // Only while the movement has no number: one numbered by another workstation since it was
    // read keeps that number (and the note issued under it).
    const QString onde = " where m.empresa =" + empresa + " and m.numero=" + ColocarAspas(doc.Numero) +
                         " and coalesce(m.nf,'') not regexp '[1-9]'";
    const QString modelo = !doc.Modelo.trimmed().isEmpty() ? doc.Modelo.trimmed()
                           : contador == "NFE"             ? QStringLiteral("55")
                                                           : QStringLiteral("65");
    RunInTransaction(rede, [&] {
        QString novo =
            contador == QLatin1String("NFCE") ? NumeroConfirmadoPelaFarmacia(rede, doc) : QString();
        if (novo.isEmpty())
            ProximoNumeroDocumento(doc.Empresa, contador, doc.Tabela, {}, novo);
        const QString seis = ZerosEsquerda(SomenteNumeros(novo).toLongLong(), 6);
        const QString nf = ColocarAspas(seis);
        // The movement and its receivables (named after its number) in one statement: the outer
        // join writes a movement without receivables too, and no receivable when the movement is
        // not there. A movement without a number has no receivables of its own.
        const QString recebiveis = doc.Numero.trimmed().isEmpty()
                                       ? QString()
                                       : " left join recpag r on r.documento like " +
                                             ColocarAspas(doc.Numero.trimmed() + "%") +
                                             " and r.empresa=" + empresa;
        const QString codigo = codigoNumerico ? QString::number(*codigoNumerico) : QString();
        const QString cnf = codigoNumerico && doc.CodigoNumericoGravado != codigo
                                ? ",m.cnf=" + ColocarAspas(codigo)
                                : QString();
        // The same statement takes the company's lock the note's row is stored under (in the
        // unit of work this numbering joins). Nothing here needs its answer: the server runs it
        // while the caller signs the note, and it is read before the unit's next statement.
        rede.executeDeferred(
            "update " + doc.Tabela + " m" + recebiveis + JuncaoTravaEmpresaDanfe(doc.Empresa) +
                " set m.nf=" + nf + ",m.modelo=" + ColocarAspas(modelo) + ",m.tiponota='E'" + cnf +
                (recebiveis.isEmpty() ? QString() : ",r.nf=" + nf) + AtribuicaoTravaEmpresaDanfe() + onde,
            [&rede, empresa = doc.Empresa,
             movimento = "select recno from " + doc.Tabela + " where empresa=" + empresa +
                         " and numero=" + ColocarAspas(doc.Numero) + " for update"](quint64 achadas) {
                if (achadas > 0) {
                    EmpresaDanfeTravada(rede, empresa);
                    return;
                }
                // Nothing written: the movement is not there (nothing to number), or it was
                // numbered meanwhile.
                if (!rede.query(movimento).rows.empty())
                    throw MovimentoNumeradoEmOutraEstacao();
            });
        doc.NumeroNF = seis;
    });
}

std::optional<TotaisImpostos>
CalcularImpostosDaVendaNFCe(DocumentoNFCe& doc, std::optional<std::vector<ItemTransporteNFCe>>* transporte)
{
    std::optional<LeituraVendaNFCe> venda = LerVendaDoPreparoNFCe(RedePreparoNFCe(), doc, true, true);
    doc.DocumentoVendaLido.reset();
    if (!venda)
        return std::nullopt;
    if (transporte) {
        // The items as the transport weighs them, in the reading's order (the kind as the server
        // compares it, each by its first row there).
        const ResultSet& r = venda->Linhas;
        const size_t naNota = ColunaDaVendaNFCe(r, "item_na_nota"), recno = ColunaDaVendaNFCe(r, "recno"),
                     qtde = ColunaDaVendaNFCe(r, "qtde"), produto = ColunaDaVendaNFCe(r, "produto"),
                     peso = ColunaDaVendaNFCe(r, "produto_peso"),
                     liquido = ColunaDaVendaNFCe(r, "produto_pesoliquido");
        std::vector<ItemTransporteNFCe>& itens = transporte->emplace();
        for (const auto& linha : r.rows) {
            if (linha[naNota].value_or(QString()) != QLatin1String("1"))
                continue;
            const auto valor = [&linha](size_t c) { return ValorColunaNFCe(linha[c].value_or(QString())); };
            itens.push_back({linha[recno].value_or(QString()), valor(qtde), valor(peso), valor(liquido),
                             linha[produto].has_value()});
        }
    }
    const QString tabela = doc.Tabela + "det";
    const std::vector<size_t> linhasDosItens = LinhasDosItensNFCe(venda->Linhas);
    OpcoesImpostosNotaFiscal lidas;
    std::vector<ItemImposto> itens;
    {
        // The rows are the dataset's while it reads them, and back in the reading when it goes.
        DatasetOverRows sobreAVenda(venda->Linhas);
        Dataset& ds = sobreAVenda.dataset;
        lidas = LerOpcoesImpostosNotaFiscal(ds, tabela, doc.Empresa, doc.Numero, PrefixoImpostosVendaNFCe);
        // Each item on the row the build takes it from.
        CamposItemImposto campos =
            CamposItemImpostoDe([&ds](const char* nome) { return ds.findField(QString::fromLatin1(nome)); });
        campos.produto = &ds.fieldByName("produto");
        campos.baseFixa = &ds.fieldByName("produto_" + ColunaProdutoImpostoNFCe);
        campos.tipoProduto = &ds.fieldByName("tipoproduto");
        for (const size_t linha : linhasDosItens) {
            ds.setRecNo(int(linha) + 1);
            itens.push_back(ItemImpostoDaLinha(campos));
        }
    }
    doc.HoraSaida = QTime::currentTime().toString("hh:mm");
    TotaisImpostos t = CalcularImpostosNotaFiscal(
        tabela, doc.Partes.ChaveDestinatario, lidas, std::move(itens),
        TextoGeral(TextoParaValor(doc.AcrescimoTotal)), TextoGeral(TextoParaValor(doc.Importacao)));
    // Figures written make the reading stale: the preparation reads the sale again.
    if (!t.ItensGravados && !t.CabecalhoGravado)
        doc.VendaCarregada = std::move(venda);
    return t;
}

void LerAdianteVendaNFCe(const QString& empresa, const QString& numero, const QString& cliente,
                         const QString& ordem)
{
    Connection& rede = RedePreparoNFCe();
    DocumentoNFCe doc;
    doc.Tabela = TabelaDocumentoNFCe(numero);
    if (doc.Tabela != "venda" || rede.inTransaction())
        return;
    doc.Empresa = empresa;
    doc.Numero = numero;
    doc.Ordem = ordem;
    doc.Partes.ChaveDestinatario = ChaveDestinatarioNFCe(cliente);
    QStringList leituras{SqlItensVendaNFCe(doc)};
    if (const QString chave = ClientePagamentosNFCe(doc.Partes); !chave.trimmed().isEmpty())
        leituras << SqlPagamentosNFCe(empresa, numero, chave, {});
    rede.readAhead(leituras);
}

QString ColunasDocumentoVendaMovimentoNFCe(const DocumentoNFCe& doc, bool partesJuntadas)
{
    const QStringList opcoes = ColunasOpcoesLojaJuntadasNFCe(doc);
    // All but the references, which name the movement, are the same for every sale of the company:
    // formed once.
    thread_local ValorLembrado<std::tuple<QString, QString, bool, bool>> lembradas;
    const QString& deTodas =
        lembradas.valor({doc.Tabela, doc.Empresa, doc.Numero.isEmpty(), partesJuntadas}, [&] {
            QStringList colunas;
            for (const ColunaDocumentoVendaNFCe& c : ColunasDocumentoVendaNFCe(doc, true, true)) {
                QString coluna = c.NaJuncao;
                if (partesJuntadas && coluna.startsWith(QLatin1String("e.")))
                    coluna = "emit." + coluna.mid(2);
                else if (partesJuntadas && coluna.startsWith(QLatin1String("c.")))
                    coluna = "dest." + coluna.mid(2);
                colunas << coluna + " as " + c.Nome;
            }
            for (qsizetype i = 0; i + 1 < opcoes.size(); ++i)
                colunas << opcoes[i] + " as opcao_loja_" + QString::number(i);
            return colunas.join(',');
        });
    return deTodas + "," + opcoes.back() + " as opcao_loja_" + QString::number(opcoes.size() - 1);
}

QString JuncoesDocumentoVendaMovimentoNFCe(const DocumentoNFCe& doc, bool partesJuntadas)
{
    return JuncoesDocumentoVendaNFCe(doc.Empresa, doc.Numero, doc.Partes.ChaveDestinatario, partesJuntadas);
}

size_t QuantasColunasDocumentoVendaMovimentoNFCe(const DocumentoNFCe& doc)
{
    thread_local ValorLembrado<std::tuple<QString, QString, bool>, size_t> lembrada;
    return lembrada.valor({doc.Tabela, doc.Empresa, doc.Numero.isEmpty()}, [&doc] {
        return ColunasDocumentoVendaNFCe(doc, true, true).size();
    }) + QuantasColunasOpcoesLojaNFCe;
}
