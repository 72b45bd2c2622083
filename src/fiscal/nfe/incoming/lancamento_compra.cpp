#include "fiscal/nfe/incoming/lancamento_compra.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/db/trava_nomeada.h"
#include "core/documents/document_counters.h"
#include "core/documents/impostos_movimento.h"
#include "core/documents/materia_prima.h"
#include "core/documents/movement_writers.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/incoming/associacao_codigos.h"
#include "fiscal/nfe/incoming/nota_compra.h"
#include "platform/sql/transaction.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

QString NumeroCompra(double v)
{
    return ColocarAspas(ValorSql(v));
}

// The item's situation code: the origin digit followed by the CST, or the CSOSN of a note of the
// simple regime.
QString SituacaoItem(const nfe::TICMS& icms)
{
    const QString origem = OrigToStr(icms.orig);
    return origem + (icms.CSOSN != csosnVazio ? CSOSNIcmsToStr(icms.CSOSN) : CSTICMSToStr(icms.CST));
}

// The value of the item the lookup mode searches for.
QString ValorBusca(BuscaProduto busca, const nfe::TDetCollectionItem& det)
{
    return busca == BuscaProduto::EanInterno || busca == BuscaProduto::EanFabrica ? Texto(det.Prod.cEAN)
                                                                                  : Texto(det.Prod.cProd);
}

// The supplier's data of the note: the issuer, or the recipient of an import note.
struct Fornecedor
{
    QString documento, nome, fantasia, ie, fone, cep, rua, numero, bairro, cidade, uf, pais;
};

Fornecedor FornecedorDaNota(const nfe::TNFe& n)
{
    Fornecedor f;
    const bool importacao = Texto(n.Ide.natOp) == "IMPORTACAO";
    const nfe::TEndereco& e = importacao ? static_cast<const nfe::TEndereco&>(n.Dest.EnderDest)
                                         : static_cast<const nfe::TEndereco&>(n.Emit.EnderEmit);
    f.documento = Texto(importacao ? n.Dest.CNPJCPF : n.Emit.CNPJCPF);
    f.nome = Texto(importacao ? n.Dest.xNome : n.Emit.xNome);
    f.fantasia = importacao ? f.nome : Texto(n.Emit.xFant);
    if (f.fantasia.trimmed().isEmpty())
        f.fantasia = f.nome;
    f.ie = Texto(importacao ? n.Dest.IE : n.Emit.IE);
    f.fone = Texto(e.fone);
    const QString cep = QString::number(e.CEP).rightJustified(8, '0');
    f.cep = cep.left(5) + "-" + cep.mid(5);
    f.rua = Texto(e.xLgr);
    f.numero = Texto(e.nro);
    f.bairro = Texto(e.xBairro).left(30).trimmed();
    f.cidade = Texto(e.xMun);
    f.uf = Texto(e.UF);
    f.pais = Texto(e.xPais);
    return f;
}

QString ColunaFornecedor(const Fornecedor& f)
{
    return CnpjSemMascara(f.documento).size() <= 11 ? "cpf" : "cgc";
}

// A supplier without a CNPJ or CPF (the foreign one of an import note) is known by its name: a
// document made of zeros would name every such supplier the first one registered.
bool SemDocumento(const Fornecedor& f)
{
    return CnpjSemMascara(f.documento).isEmpty();
}

QString DocumentoRegistro(const Fornecedor& f)
{
    return SemDocumento(f) ? QString() : DocumentoFormatado(f.documento);
}

// The supplier's trade name in the registry, which may be empty; nothing when it is not
// registered.
std::optional<QString> FantasiaRegistrada(const Fornecedor& f)
{
    const QString onde = SemDocumento(f)
                             ? "nome=" + ColocarAspas(f.nome) +
                                   " and coalesce(cgc,'')='' and coalesce(cpf,'') in ('','000.000.000-00')"
                             : ColunaFornecedor(f) + "=" + ColocarAspas(DocumentoFormatado(f.documento));
    const auto linhas = LinhasSql(*ConexaoRede(), "select fantasia from fornec where " + onde + " limit 1");
    if (linhas.empty())
        return std::nullopt;
    return linhas.front().value("fantasia");
}

// The supplier's trade name in the registry, registering it when missing with the participant
// code drawn beforehand.
QString RegistrarFornecedor(const QString& empresa, const Fornecedor& f, qint64 participante)
{
    Connection* rede = ConexaoRede();
    const QString documento = DocumentoRegistro(f);
    const QString coluna = ColunaFornecedor(f);
    // A registered supplier keeps its row, also one whose trade name was left empty.
    if (const std::optional<QString> fantasia = FantasiaRegistrada(f))
        return *fantasia;
    const qint64 id =
        ProximoNumeroLivre("fornec", "rede", "id_fornecedor",
                           QString::number(UltimoNumeroTabela("fornec", "rede", "id_fornecedor") + 1));
    ExecutaSql("insert into fornec (empresa,nome,fantasia," + coluna +
                   ",inscricaoestadual,fonecomercial,cep,endereco,numero,bairro,cidade,uf,codigoparticipante,"
                   "id_fornecedor,pais) value(" +
                   ListaAspas({empresa, f.nome, f.fantasia, documento, f.ie, f.fone, f.cep, f.rua, f.numero,
                               f.bairro, f.cidade, f.uf, QString::number(participante), QString::number(id),
                               f.pais}) +
                   ")",
               rede, true);
    return f.fantasia;
}

struct Produto
{
    QString recno, codigo, codigofornecedor, descricao, unidade, detalhada;
};

// The reading of the product an item names by `valor` in `coluna`; none for an item without a
// code (or with the layout's "SEM GTIN"): searched as it is, it would take whichever product has
// that same blank or placeholder code.
std::optional<QString> LeituraProduto(const QString& empresa, const QString& coluna, const QString& valor)
{
    if (valor.trimmed().isEmpty() || valor.trimmed() == "SEM GTIN")
        return std::nullopt;
    return "select recno,codigo,codigofornecedor,descricao,unidade,detalhada from estoque where empresa=" +
           ColocarAspas(empresa) + " and " + coluna + "=" + ColocarAspas(valor) + " limit 1";
}

Produto ProdutoDaLinha(const std::vector<LinhaSql>& linhas)
{
    if (linhas.empty())
        return {};
    const LinhaSql& l = linhas.front();
    return {l.value("recno"),     l.value("codigo"),  l.value("codigofornecedor"),
            l.value("descricao"), l.value("unidade"), l.value("detalhada")};
}

Produto LerProduto(const QString& empresa, const QString& coluna, const QString& valor)
{
    const std::optional<QString> leitura = LeituraProduto(empresa, coluna, valor);
    return leitura ? ProdutoDaLinha(LinhasSql(*ConexaoRede(), *leitura)) : Produto{};
}

// Readings of the same columns of one table, each with its own conditions, in one exchange per
// hundred: each answers the rows it answers alone, in its order. Every text starts with "select ".
std::vector<std::vector<LinhaSql>> LinhasDeCadaLeitura(Connection& rede, const QStringList& leituras)
{
    constexpr qsizetype porTroca = 100;
    std::vector<std::vector<LinhaSql>> respostas(std::size_t(leituras.size()));
    for (qsizetype inicio = 0; inicio < leituras.size(); inicio += porTroca) {
        QStringList partes;
        for (qsizetype i = inicio; i < std::min(leituras.size(), inicio + porTroca); ++i)
            partes << "(select " + QString::number(i) + " as leitura_da_troca," + leituras[i].mid(7) + ")";
        for (LinhaSql& l : LinhasSql(rede, partes.join(" union all "))) {
            const auto i = std::size_t(l.take("leitura_da_troca").toLongLong());
            respostas[i].push_back(std::move(l));
        }
    }
    return respostas;
}

// The batch rows a unit has made, as the server may find them by product code and batch. The
// server compares the two under their columns' collation: texts of ASCII letters and digits alone
// differ under any collation unless they differ only in case, and those rows are kept in lower
// case; any other text (accents, signs, spaces, which the collation weighs as it says) may be
// the same as any row made.
class LotesFeitos
{
public:
    void feito(const QString& codigo, const QString& lote)
    {
        if (Simples(codigo) && Simples(lote))
            simples_.insert(Chave(codigo, lote));
        else
            outros_ = true;
    }
    bool talvezFeito(const QString& codigo, const QString& lote) const
    {
        if (outros_)
            return true;
        if (Simples(codigo) && Simples(lote))
            return simples_.contains(Chave(codigo, lote));
        return !simples_.isEmpty();
    }

private:
    static bool Simples(const QString& t)
    {
        return std::all_of(t.begin(), t.end(), [](QChar ch) {
            const char16_t u = ch.unicode();
            return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        });
    }
    static QString Chave(const QString& codigo, const QString& lote)
    {
        return (codigo + '\n' + lote).toLower();
    }
    QSet<QString> simples_;
    bool outros_ = false;
};

struct ContextoItens
{
    QString empresa, numero, fornecedor, crt, chave;
    double divisorMVA = 100;
    OpcoesCaptura opcoes;
    bool compraMudaValor = false, atualizaNcm = false;
    QString natureza; // the association's cfop of the last item
    std::vector<ItemGradeCompraXml> itensGrade;
    // What the items read again and again: the CEST of each NCM (the memo knows when the unit
    // changes its table), and the relation table's row of each operation code and situation
    // under the company's regime, a table the unit does not write.
    CestsPorNcm cests;
    QHash<QString, std::optional<std::pair<QString, QString>>> relacoes;
    // The batch rows the unit has made so far (see LotesFeitos).
    LotesFeitos lotesFeitos;
    // The day the items' products take as their last purchase, as the statements write it.
    QString hojeTexto, hojeSql;
};

// What the posting of an item reads before it writes: its association row, and its product by
// the association's code or the lookup mode's column.
struct LeituraItem
{
    std::optional<LinhaSql> associacao;
    QString coluna, chave;
    Produto produto;
};

// The readings of every item of the note, a few exchanges for all. The item's writes change
// nothing these read: the association rows stay, and of a product only its prices, taxes and
// balance are written.
std::vector<LeituraItem> LerItens(const ContextoItens& c, const nfe::TNFe& n)
{
    Connection& rede = *ConexaoRede();
    std::vector<LeituraItem> itens(n.Det.Count());
    if (c.opcoes.busca == BuscaProduto::Relacionamento) {
        QStringList leituras;
        int nItem = 0;
        for (const nfe::TDetCollectionItem& det : n.Det)
            leituras << "select codorigfornec.* from codorigfornec where codigobarra=" +
                            CodigoXmlAssociacao(Texto(det.Prod.cProd)) +
                            " and fornecedor=" + ColocarAspas(c.fornecedor) +
                            " and empresa=" + ColocarAspas(c.empresa) +
                            " and nitem=" + ColocarAspas(QString::number(++nItem));
        std::vector<std::vector<LinhaSql>> linhas = LinhasDeCadaLeitura(rede, leituras);
        for (std::size_t i = 0; i < itens.size(); ++i)
            if (!linhas[i].empty())
                itens[i].associacao = std::move(linhas[i].front());
    }
    QStringList leituras;
    std::vector<std::size_t> lidos;
    std::size_t i = 0;
    for (const nfe::TDetCollectionItem& det : n.Det) {
        LeituraItem& item = itens[i];
        item.coluna = ColunaBuscaProduto(c.opcoes.busca);
        item.chave = ValorBusca(c.opcoes.busca, det);
        if (item.associacao) {
            item.chave = item.associacao->value("codigo");
            item.coluna = "codigo";
        }
        if (const std::optional<QString> leitura = LeituraProduto(c.empresa, item.coluna, item.chave)) {
            leituras << *leitura;
            lidos.push_back(i);
        }
        ++i;
    }
    const std::vector<std::vector<LinhaSql>> produtos = LinhasDeCadaLeitura(rede, leituras);
    for (std::size_t k = 0; k < lidos.size(); ++k)
        itens[lidos[k]].produto = ProdutoDaLinha(produtos[k]);
    return itens;
}

// The batches the note gives for an item (a medicine's tracking group), by the number the
// product keeps; a group without a number gives none. Each comes with the row of the product's
// batches that its locking read found before the items were written (empty: none).
struct LoteItem
{
    QString lote;
    const nfe::TRastroCollectionItem* rastro;
    QString recno{};
};

std::vector<LoteItem> LotesDoItem(const nfe::TProd& prod)
{
    std::vector<LoteItem> lotes;
    for (std::size_t i = 0; i < prod.rastro.Count(); ++i) {
        const nfe::TRastroCollectionItem& r = prod.rastro[i];
        const QString lote = TirarCaracteresSql(Texto(r.nLote)).trimmed().left(20);
        if (!lote.isEmpty())
            lotes.push_back({lote, &r});
    }
    return lotes;
}

// A locking read: another workstation creating the same batch is waited for and then seen, and
// none can create it until the unit ends.
QString LeituraLote(const QString& empresa, const QString& codigo, const QString& lote)
{
    return "select recno from validade where empresa=" + ColocarAspas(empresa) +
           " and codigo=" + ColocarAspas(codigo) + " and lote=" + ColocarAspas(lote) + " for update";
}

// The batches of every item with the row each one names, locked for the whole note in one reading
// per hundred batches. The items' writes change none of these rows but their balance and date.
std::vector<std::vector<LoteItem>> LerLotes(const ContextoItens& c, const nfe::TNFe& n,
                                            const std::vector<LeituraItem>& lidos)
{
    std::vector<std::vector<LoteItem>> lotes;
    lotes.reserve(lidos.size());
    QStringList leituras;
    std::vector<LoteItem*> lidosAgora;
    for (const nfe::TDetCollectionItem& det : n.Det)
        lotes.push_back(LotesDoItem(det.Prod));
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        // An item without its product stops the unit before its batches.
        if (lidos[i].produto.recno.isEmpty())
            continue;
        for (LoteItem& l : lotes[i]) {
            leituras << LeituraLote(c.empresa, lidos[i].produto.codigo, l.lote);
            lidosAgora.push_back(&l);
        }
    }
    const std::vector<std::vector<LinhaSql>> linhas = LinhasDeCadaLeitura(*ConexaoRede(), leituras);
    for (std::size_t k = 0; k < lidosAgora.size(); ++k)
        if (!linhas[k].empty())
            lidosAgora[k]->recno = linhas[k].front().value("recno");
    return lotes;
}

// The item's batches become the product's batches with what each brings: a controlled medicine
// is sold only from a batch of an entry. A batch without a row when the note was read is looked
// for again where an earlier item of the note may have made its row.
void LancarLotesItem(ContextoItens& c, const std::vector<LoteItem>& lotes, const QString& codigo,
                     double relacionada)
{
    Connection* rede = ConexaoRede();
    const auto data = [](const dfe::DataHora& d) {
        return d.temData() ? ColocarAspas(QString::fromStdString(d.data())) : QStringLiteral("null");
    };
    for (const LoteItem& l : lotes) {
        const nfe::TRastroCollectionItem& r = *l.rastro;
        const double quantidade = ValorNota(r.qLote) * (relacionada > 0 ? relacionada : 1);
        QString recno = l.recno;
        if (recno.isEmpty() && c.lotesFeitos.talvezFeito(codigo, l.lote))
            recno = PrimeiroCampoSql(LeituraLote(c.empresa, codigo, l.lote), rede);
        if (recno.isEmpty()) {
            ExecutaSql("insert into validade (empresa,codigo,lote,fabricacao,validade,saldo) values (" +
                           ColocarAspas(c.empresa) + "," + ColocarAspas(codigo) + "," + ColocarAspas(l.lote) +
                           "," + data(r.dFab) + "," + data(r.dVal) + "," + NumeroCompra(quantidade) + ")",
                       rede, true);
            c.lotesFeitos.feito(codigo, l.lote);
        } else
            ExecutaSql("update validade set saldo=saldo+" + NumeroCompra(quantidade) +
                           (r.dVal.temData() ? ",validade=" + data(r.dVal) : QString()) +
                           " where recno=" + ColocarAspas(recno),
                       rede, true);
    }
}

// One item: the product found and refreshed from the XML, the item row written through the
// movement writer (which moves the stock in) with its freight, ICMS and batch, and the batches
// brought in. Returns the row as the grid distribution takes it, should its product have a grid.
ItemGradeCompraXml LancarItem(ContextoItens& c, const nfe::TDetCollectionItem& det, int nItem,
                              const LeituraItem& lido, const std::vector<LoteItem>& lotes)
{
    Connection* rede = ConexaoRede();
    const nfe::TProd& prod = det.Prod;
    const nfe::TICMS& icms = det.Imposto.ICMS;
    QString cst, cfop, unidade;
    double relacionada = 0;
    const QString& chave = lido.chave;
    const Produto& p = lido.produto;
    // What the item refreshes in the product goes in one statement; the PIS, COFINS and CEST codes
    // only where the product has none.
    QStringList refrescar;
    const auto seVazio = [](const QString& coluna, const QString& valor) {
        return coluna + "=if(" + coluna + "='' or " + coluna + " is null," + ColocarAspas(valor) + "," +
               coluna + ")";
    };
    if (c.opcoes.busca == BuscaProduto::Relacionamento) {
        if (lido.associacao) {
            const LinhaSql& a = *lido.associacao;
            cst = a.value("cst");
            cfop = a.value("cfop");
            relacionada = a.value("qtderelacionada").toDouble();
            if (relacionada > 0)
                unidade = a.value("unidade");
            if (a.value("precovenda").toDouble() > 0)
                refrescar << "precovenda=" + NumeroCompra(a.value("precovenda").toDouble());
            if (!a.value("cstpis").isEmpty())
                refrescar << seVazio("piscst", a.value("cstpis"));
            if (!a.value("cstcofins").isEmpty())
                refrescar << seVazio("cofcst", a.value("cstcofins"));
            const QString cest = c.cests(a.value("ncm"));
            if (!cest.isEmpty())
                refrescar << seVazio("cest", cest);
        }
        c.natureza = cfop;
    }
    // An item left out would post a purchase other than the note: the whole unit fails instead.
    if (p.recno.isEmpty())
        throw std::runtime_error(
            ("o produto do item " + QString::number(nItem) + " [" + chave + "] não foi encontrado no estoque")
                .toStdString());
    if (unidade.isEmpty())
        unidade = p.unidade;
    const QString detalhada =
        c.opcoes.usarDetalhadaExistente
            ? p.detalhada
            : TirarCaracteresSql(PrimeiroNaoVazio(Texto(det.infAdProd), Texto(prod.xProd), p.detalhada));
    const double vUnCom = ValorNota(prod.vUnCom);
    if (c.hojeTexto.isNull() || c.hojeTexto != DataServidorTexto) {
        c.hojeTexto = DataServidorTexto;
        c.hojeSql = DataSql(c.hojeTexto);
    }
    const QString& hoje = c.hojeSql;
    if (c.compraMudaValor) {
        const double preco = relacionada > 0 ? TruncarCasas(3, vUnCom / relacionada) : vUnCom;
        refrescar << "precocompra=" + NumeroCompra(preco);
    }
    refrescar << "Validade=" + hoje;
    if (c.atualizaNcm && !Texto(prod.NCM).trimmed().isEmpty())
        refrescar << "ncm=" + ColocarAspas(Texto(prod.NCM).trimmed());
    const QString chaveRelacao = Texto(prod.CFOP) + '\n' + cst;
    auto relacao = c.relacoes.constFind(chaveRelacao);
    if (relacao == c.relacoes.cend()) {
        const auto linhas =
            LinhasSql(*rede, "select sittribcadastro,cfopcadastrosaida from tabelarelacaoxmlentrada "
                             "where crt=" +
                                 ColocarAspas(c.crt) + " and cfopxml=" + ColocarAspas(Texto(prod.CFOP)) +
                                 " and sittribxml=" + ColocarAspas(cst));
        std::optional<std::pair<QString, QString>> linha;
        if (!linhas.empty())
            linha.emplace(linhas.front().value("cfopcadastrosaida"), linhas.front().value("sittribcadastro"));
        relacao = c.relacoes.insert(chaveRelacao, linha);
    }
    if (*relacao) {
        const QString& saida = (*relacao)->first;
        const QString& sit = (*relacao)->second;
        if (!saida.isEmpty())
            refrescar << "natureza=" + ColocarAspas(saida);
        if (!sit.isEmpty())
            refrescar << "tributaria=" + ColocarAspas(sit);
        if (!sit.isEmpty() && CstSomaIcmsTotal(sit))
            refrescar << "CobrarIcms='T'";
    }
    ExecutaSql("update estoque set " + refrescar.join(',') + " where recno=" + ColocarAspas(p.recno), rede);
    // The item's discount value is the line's, as the note gives it to the cent and as every
    // reader of the column takes it (the movement form, the document totals, the entry cost, the
    // notes issued from the document); its total is the line after that discount, as any item's.
    // A unit discount beside the line's total would be costed as a tenth of itself on 10 units
    // and never leave the document's sum. The percentage is the unit discount's share of the unit
    // price.
    const nfe::Decimal vlDesconto = prod.vDesc.positivo() ? prod.vDesc : nfe::Decimal();
    double desconto = 0;
    if (vlDesconto.positivo() && prod.qCom.positivo() && vUnCom > 0) {
        const double unitario = Arredondar2(ValorNota(vlDesconto) / ValorNota(prod.qCom));
        desconto = std::round(unitario * 100 / vUnCom * 10000) / 10000;
    }
    ItemMovimento item;
    item.Numero = c.numero;
    item.Empresa = c.empresa;
    item.Maquina = CodigoMaquina;
    item.Codigo = p.codigo;
    item.Tipo = "2";
    item.Descricao = p.descricao;
    item.CodigoFornecedor = p.codigofornecedor == "SEM GTIN" ? QString() : p.codigofornecedor;
    item.Detalhada = detalhada;
    item.PrecoVenda = TextoNota(prod.vUnCom);
    item.Total = TextoNota(prod.vProd - vlDesconto);
    item.Icms = TextoNota(icms.pICMS);
    item.ReducaoBase = TextoNota(icms.pRedBC);
    item.reducaoicmssubstituicao = TextoNota(icms.pRedBCST);
    item.Qtde = TextoNota(prod.qCom);
    item.Desconto = TextoGeral(desconto);
    item.VlDesconto = TextoNota(vlDesconto);
    item.SitTrib = cst.isEmpty() ? SituacaoItem(icms) : cst;
    item.Unidade = unidade;
    item.natureza = cfop;
    item.ipi = TextoNota(det.Imposto.IPI.pIPI);
    item.vlipi = TextoNota(det.Imposto.IPI.vIPI);
    item.IcmsSubstituicao = TextoNota(icms.pICMSST);
    // The item keeps the margin as the fraction the taxes and the entry cost multiply the base by
    // (1 + mva): the note's percentage divided by 100, or the tag as it stands when the user says
    // it already holds the fraction.
    item.mva = TextoGeral(ValorNota(icms.pMVAST) / c.divisorMVA);
    item.qtderelacionada = relacionada > 0 ? TextoGeral(relacionada) : QString();
    const auto valor = [](const char* nome, const nfe::Decimal& d) {
        return std::pair<QString, std::optional<QString>>(
            nome, d.positivo() ? std::optional(ValorSql(ValorNota(d))) : std::nullopt);
    };
    item.extras = {valor("valorfrete", prod.vFrete), valor("valorbcicms", icms.vBC),
                   valor("valoricms", icms.vICMS), valor("valorbcicmsst", icms.vBCST),
                   valor("valoricmsst", icms.vICMSST)};
    // The item row keeps its batch when it has one only, so undoing the purchase takes it back
    // from there.
    if (lotes.size() == 1)
        item.extras.emplace_back("lote", lotes.front().lote);
    const QString recno = GravarItemMovimento("vendadet", "S", item);
    if (recno.isEmpty())
        throw std::runtime_error(
            ("o item " + QString::number(nItem) + " [" + chave + "] não foi gravado").toStdString());
    LancarLotesItem(c, lotes, p.codigo, relacionada);
    return {recno, p.codigo, p.descricao, item.Qtde};
}

// The rows whose product has a size/colour grid, in the note's order; one reading for a hundred.
std::vector<ItemGradeCompraXml> ItensComGrade(const std::vector<LeituraItem>& lidos,
                                              std::vector<ItemGradeCompraXml> lancados)
{
    QStringList leituras;
    for (const LeituraItem& l : lidos)
        leituras << "select recno from grade where id_estoque=" + ColocarAspas(l.produto.recno) + " limit 1";
    const std::vector<std::vector<LinhaSql>> grades = LinhasDeCadaLeitura(*ConexaoRede(), leituras);
    std::vector<ItemGradeCompraXml> itens;
    for (std::size_t i = 0; i < lancados.size(); ++i)
        if (!grades[i].empty())
            itens.push_back(std::move(lancados[i]));
    return itens;
}

QString MensagemDuplicada(const QString& numero, const QString& data)
{
    return ", foi encontrado uma entrada com a mesma chave de acesso! Número do movimento [" + numero +
           "] data [" + data + "] verifique!";
}

ResultadoCompraXml Recusa(const QString& mensagem, const QString& foco)
{
    ResultadoCompraXml r;
    r.mensagem = mensagem;
    r.foco = foco;
    return r;
}

// A purchase already posted with the key: its number and date, from the latest committed rows.
ResultadoCompraXml Duplicada(const QString& chave, bool travar)
{
    const auto linhas =
        LinhasSql(*ConexaoRede(), "select numero,data from venda where danfe=" + ColocarAspas(chave) +
                                      " limit 1" + (travar ? " for update" : ""));
    if (linhas.empty())
        return {};
    // The date told as the screens show one (the column comes as the server writes it).
    const QString data = linhas.front().value("data");
    const QDate dia = QDate::fromString(data.left(10), "yyyy-MM-dd");
    return Recusa(
        MensagemDuplicada(linhas.front().value("numero"), dia.isValid() ? dia.toString("dd/MM/yyyy") : data),
        "EdNomeXml");
}

} // namespace

ResultadoCompraXml VerificarCompraXml(TZEDiNFe& componente, const PedidoCompraXml& pedido)
{
    if (pedido.empresa.trimmed().isEmpty())
        return Recusa(", selecione uma empresa para continuar!", "CbEmpresa");
    if (componente.NotasFiscais.Count() == 0)
        return Recusa(", defina primeiro o XML pra capturar !!!", "EdNomeXml");
    const nfe::TNFe& n = componente.NotasFiscais[0].NFe;
    ResultadoCompraXml dup = Duplicada(ChaveDaNota(n), false);
    if (!dup.mensagem.isEmpty())
        return dup;
    const QString invalido = ValoresInvalidosNota(n, pedido.incluirFinanceiro);
    if (!invalido.isEmpty())
        return Recusa(invalido, "EdNomeXml");
    // An alphanumeric CNPJ is compared with its letters: its digits alone may be another's.
    const QString cnpjEmpresa =
        CnpjSemMascara(BuscarCampo("empresa", ConexaoRede(), "descricao", pedido.empresa, "cnpj"));
    const QString destinatario = Texto(n.Dest.CNPJCPF);
    if (!cnpjEmpresa.isEmpty() && cnpjEmpresa != CnpjSemMascara(destinatario))
        return Recusa(
            ", o destinatário desta nota[" + destinatario +
                "] não pertence a empresa selecionada (descrição " + pedido.empresa + " cnpj " + cnpjEmpresa +
                ") ! Selecione a correta ou verifique em Tabelas > Empresa, entrando na tabela selecione o "
                "registro referente a empresa e no campo CNPJ faça a verificação!",
            "CbEmpresa");
    if (pedido.opcoes.busca != BuscaProduto::Relacionamento) {
        const QString coluna = ColunaBuscaProduto(pedido.opcoes.busca);
        for (const nfe::TDetCollectionItem& det : n.Det) {
            const QString valor = ValorBusca(pedido.opcoes.busca, det);
            if (LerProduto(pedido.empresa, coluna, valor).recno.isEmpty())
                return Recusa(
                    ", não foi encontrado " + coluna + " [ " + valor +
                        " ] no cadastro de estoque será necessário cadastrar todos os códigos dos produtos "
                        "constantes nessa nota antes de capturar o XML de compra, Verifique.",
                    "EdNomeXml");
        }
    }
    return {};
}

ResultadoCompraXml LancarCompraXml(TZEDiNFe& componente, const PedidoCompraXml& pedido)
{
    ResultadoCompraXml previo = VerificarCompraXml(componente, pedido);
    if (!previo.mensagem.isEmpty())
        return previo;
    const nfe::TNFe& n = componente.NotasFiscais[0].NFe;
    const QString chave = ChaveDaNota(n);
    Connection& rede = QvDbGlobal().Rede;
    // Two workstations posting the same note wait for each other, and the second finds the first
    // one's purchase.
    const TravaNomeada trava(rede, "compra do xml " + chave);
    if (!trava.obtida())
        return Recusa(", outra estação está lançando esta mesma nota, aguarde e tente novamente!",
                      "EdNomeXml");

    ContextoItens c;
    c.empresa = pedido.empresa;
    c.opcoes = pedido.opcoes;
    c.divisorMVA = pedido.opcoes.dividirMVA ? 100 : 1;
    c.fornecedor = ChaveFornecedor(Texto(n.Emit.CNPJCPF));
    c.chave = chave;
    c.compraMudaValor = ConfigAtiva("compramudavalor");
    c.atualizaNcm = ConfigAtiva("xmlatualizencm");
    // The participant code of a new supplier is drawn before the unit: the counter's own table is
    // made on its first use, which a unit of work cannot hold. A code drawn and not used is skipped.
    const Fornecedor fornecedor = FornecedorDaNota(n);
    const qint64 participante = FantasiaRegistrada(fornecedor) ? 0 : ProximoCodigoParticipante();
    ResultadoCompraXml resultado;
    try {
        resultado = RunInTransaction(rede, [&]() -> ResultadoCompraXml {
            // Read under the lock and with a locking read: a purchase another workstation has
            // just committed is seen.
            ResultadoCompraXml dup = Duplicada(chave, true);
            if (!dup.mensagem.isEmpty())
                return dup;
            QString numero;
            ProximoNumeroDocumento(pedido.empresa, "CP", "venda", {}, numero);
            if (numero.isEmpty())
                return Recusa(", não foi possível obter o número do documento [CP], nada foi gravado !!!",
                              "EdNomeXml");
            c.numero = numero;
            // A unit run again starts its list again, and reads what another workstation may
            // have changed since.
            c.itensGrade.clear();
            c.cests = {};
            c.relacoes.clear();
            c.lotesFeitos = {};
            const QString fantasia = RegistrarFornecedor(pedido.empresa, fornecedor, participante);
            const nfe::TICMSTot& t = n.Total.ICMSTot;
            CabecalhoMovimento cab;
            cab.tabela = "venda";
            cab.empresa = pedido.empresa;
            cab.maquina = CodigoMaquina;
            cab.serie = QString::number(n.Ide.serie);
            cab.tipo = "2";
            cab.contador = "CP";
            cab.numeroDesejado = numero;
            cab.cliente = fantasia;
            cab.semDescontoTotal = true;
            cab.acrescimototal = TextoNota(t.vOutro);
            cab.frete = TextoNota(t.vFrete);
            cab.total = TextoNota(t.vNF);
            cab.observacao = TirarCaracteresSql(Texto(n.InfAdic.infCpl) + "  " + Texto(n.InfAdic.infAdFisco));
            cab.operador = NomeUsuario;
            cab.nf = QString::number(n.Ide.nNF).rightJustified(6, '0');
            cab.modelo = "55";
            const std::string emissao = n.Ide.dEmi.data() + " " + n.Ide.dEmi.hora_();
            cab.extras = {{"valorbcicms", ValorSql(ValorNota(t.vBC))},
                          {"valoricms", ValorSql(ValorNota(t.vICMS))},
                          {"valorbcicmsst", ValorSql(ValorNota(t.vBCST))},
                          {"valoricmsst", ValorSql(ValorNota(t.vST))},
                          {"importacao", ValorSql(ValorNota(t.vII))},
                          {"emissao", QString::fromStdString(emissao)},
                          {"danfe", chave}};
            if (GravarCabecalhoMovimento(cab).isEmpty())
                throw std::runtime_error("o cabeçalho da compra não foi gravado");
            c.crt = PrimeiroCampoSql("select configfiscal.crt from configfiscal inner join empresa on "
                                     "empresa.recno=configfiscal.id_empresa and empresa.descricao=" +
                                         ColocarAspas(pedido.empresa),
                                     ConexaoRede());
            // The progress window follows the items; it closes however the unit ends.
            ControlarProgresso("Captura de XML", "criar", {}, int(n.Det.Count()), 0);
            struct FecharProgresso
            {
                ~FecharProgresso() { ControlarProgresso("Captura de XML", "fechar", {}, 0, 0); }
            } fecharProgresso;
            const std::vector<LeituraItem> lidos = LerItens(c, n);
            const std::vector<std::vector<LoteItem>> lotes = LerLotes(c, n, lidos);
            std::vector<ItemGradeCompraXml> lancados;
            lancados.reserve(lidos.size());
            std::size_t i = 0;
            for (const nfe::TDetCollectionItem& det : n.Det) {
                lancados.push_back(LancarItem(c, det, int(i) + 1, lidos[i], lotes[i]));
                ++i;
                ControlarProgresso("Captura de XML", "andamento", "Adicionando itens...", 0, 0);
            }
            c.itensGrade = ItensComGrade(lidos, std::move(lancados));
            ExecutaSql("update venda set natureza=" + ColocarAspas(c.natureza) + " where empresa=" +
                           ColocarAspas(pedido.empresa) + " and numero=" + ColocarAspas(numero),
                       ConexaoRede(), true);
            RecalcularCustoMedio(pedido.empresa, numero, CodigoMaquina);
            const std::size_t parcelas = n.Cobr.dup.Count();
            if (pedido.incluirFinanceiro)
                for (std::size_t p = 0; p < parcelas; ++p) {
                    const auto& dup = n.Cobr.dup[p];
                    const QString ip = QString::number(p + 1).rightJustified(2, '0');
                    ExecutaSql(
                        "insert into recpag "
                        "(tipo,custosecundario,custoprincipal,maquina,empresa,documento,cliente,"
                        "datadocumento,datavencimento,valorprevisto,tipolancamento,nf,historico,operador,"
                        "conciliado) "
                        "value('1'," +
                            ListaAspas(
                                {Settings().text("CompraCustoSecundario"),
                                 Settings().text("CompraCustoPrincipal"), CodigoMaquina, pedido.empresa,
                                 numero + "-F" + ip, fantasia, QDate::currentDate().toString("yyyy-MM-dd"),
                                 QString::fromStdString(dup.dVenc.data()), ValorSql(ValorNota(dup.vDup)),
                                 "NORMAL", QString::number(n.Ide.nNF).rightJustified(6, '0'),
                                 "Pag. Pré, Prestação " + ip + "/" +
                                     QString::number(parcelas).rightJustified(2, '0') + " Ref.: " + numero +
                                     " Associado a NFe: " + Texto(n.infNFe.Id),
                                 NomeUsuario, "NÃO"}) +
                            ")",
                        ConexaoRede(), true);
                }
            ResultadoCompraXml r;
            r.desfecho = DesfechoCompraXml::Lancada;
            r.numero = numero;
            r.natureza = c.natureza;
            r.chave = chave;
            r.itensGrade = c.itensGrade;
            return r;
        });
    } catch (const std::exception& e) {
        ResultadoCompraXml r;
        r.desfecho = DesfechoCompraXml::Falhou;
        r.mensagem =
            ", a compra não foi gravada e nada dela ficou registrado !!! " + QString::fromUtf8(e.what());
        r.foco = "EdNomeXml";
        return r;
    }
    return resultado;
}
