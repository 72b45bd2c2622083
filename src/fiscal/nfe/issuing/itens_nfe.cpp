#include "fiscal/nfe/issuing/itens_nfe.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "platform/sql/dataset.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

namespace {

std::string TextoItemNFe(const QString& texto)
{
    return texto.toStdString();
}

nfe::Decimal DecimalItemNFe(double valor)
{
    return DecimalQuatroCasasNFCe(valor);
}

// TruncarCasas(2, valor) without its text: below 100000 that text is the value's exact digits
// rounded at the seventh decimal, cut at the second. No tie at the eighth decimal of a double
// can carry into the cents, so the conversion's own rounding of ties gives the same cut.
double CentavosCortadosNFe(double valor)
{
    if (valor == 0)
        return 0;
    if (!(valor > 0 && valor < 1e5))
        return TruncarCasas(2, valor);
    char texto[32];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, 7);
    const char* ponto = std::find(texto, escrito.ptr, '.');
    double cortado = 0;
    if (escrito.ec != std::errc() || escrito.ptr - ponto != 8 ||
        std::from_chars(texto, ponto + 3, cortado).ec != std::errc())
        return TruncarCasas(2, valor);
    return cortado;
}

// What the items of one note share: the movement's figures read once, and the run's state.
struct EstadoItensNFe
{
    const EmissaoNFe* emissao = nullptr;
    bool previa = false;
    const nfe::TZEDiIBPTax* ibpt = nullptr;
    std::vector<double> fretes; // the typed freight's share of each item, by its number
    bool arredondar = false;
    bool comSeriais = false;
    bool tributos = false;
    bool cfopDoMovimento = false; // the user chose the movement's CFOP for the items without one
    ItensVistosNFe* vistos = nullptr;
    QString ufConsumo;
    QString pedido;
    QList<ExportacaoNFe> exportacao;
    // The movement's batches by product and lot, read once when the first item with a lot asks
    // them (most notes have none), and its new vehicles by item row, read once.
    std::optional<QHash<QString, QList<QHash<QString, QString>>>> lotes;
    QString sqlLotes;
    QHash<QString, QHash<QString, QString>> veiculos;
};

// The rows of a query by the lower-case names of their columns.
QList<QHash<QString, QString>> LinhasItensNFe(Connection& rede, const QString& sql)
{
    Dataset ds;
    AbrirSql(ds, &rede, sql);
    QList<QHash<QString, QString>> linhas;
    for (ds.first(); !ds.eof(); ds.next()) {
        QHash<QString, QString> linha;
        for (int c = 0; c < ds.fieldCount(); ++c)
            linha.insert(ds.field(c).name().toLower(), ds.field(c).asString());
        linhas.append(linha);
    }
    return linhas;
}

QString ChaveLoteNFe(const QString& codigo, const QString& lote)
{
    return codigo.trimmed().toUpper() + '\x1f' + lote.trimmed().toUpper();
}

bool RecusaItemNFe(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
    return false;
}

// The item's description and additional text by the purpose, the short-description box and the
// serials: a model-55 note keeps the serials in the item's additional text.
void DescricaoItemNFe(const EstadoItensNFe& s, const ColunasItemNFCe& item, nfe::TDetCollectionItem& det)
{
    const QString descricao = item.texto("descricao"), detalhada = item.texto("detalhada");
    const bool detalhadaNoLugar =
        s.emissao->Finalidade == FinalidadeNFe::Normal && !s.emissao->Montagem.DescricaoResumida;
    QString xProd = descricao, infAdProd = detalhada;
    if (!s.comSeriais) {
        if (detalhadaNoLugar) {
            xProd = detalhada.left(120);
            infAdProd.clear();
        }
    } else {
        const QString seriais = SeriaisItemNFCe(s.emissao->Documento, item.texto("codigo"),
                                                item.texto("numero"), item.texto("empresa"));
        if (!seriais.isEmpty())
            infAdProd = detalhada + "\r\n" + seriais;
        else if (detalhadaNoLugar || descricao == detalhada) {
            xProd = detalhada.left(120);
            infAdProd.clear();
        }
    }
    det.Prod.xProd = TextoItemNFe(xProd.left(120));
    det.infAdProd = TextoItemNFe(infAdProd.left(500));
}

// The batches of the item's lot, each with the item's quantity. The lot of this very product:
// another product's lot of the same number is not this item's.
void RastroItemNFe(EstadoItensNFe& s, const ColunasItemNFCe& item, nfe::TProd& prod)
{
    const QString lote = item.texto("lote").trimmed();
    if (lote.isEmpty())
        return;
    if (!s.lotes) {
        s.lotes.emplace();
        for (const auto& v : LinhasItensNFe(QvDbGlobal().Rede, s.sqlLotes))
            (*s.lotes)[ChaveLoteNFe(v.value("codigo"), v.value("lote"))].append(v);
    }
    const double quantidade = QString::number(item.valor("qtde"), 'f', 3).toDouble();
    for (const QHash<QString, QString>& v : s.lotes->value(ChaveLoteNFe(item.texto("codigo"), lote))) {
        nfe::TRastroCollectionItem& r = prod.rastro.New();
        r.nLote = TextoItemNFe(v.value("lote").trimmed());
        r.qLote = DecimalItemNFe(quantidade);
        r.dFab = DataHoraDe(LerDataHora(v.value("fabricacao")));
        r.dVal = DataHoraDe(LerDataHora(v.value("validade")));
    }
}

// The new vehicle's group of the item, when its row names the operation.
void VeiculoItemNFe(const EstadoItensNFe& s, const ColunasItemNFCe& item, nfe::TProd& prod)
{
    const auto achado = s.veiculos.constFind(item.texto("recno").trimmed());
    if (achado == s.veiculos.constEnd() || achado->value("tpop").trimmed().isEmpty())
        return;
    const QHash<QString, QString>& v = *achado;
    const auto texto = [&v](const char* nome) { return v.value(QString::fromLatin1(nome)).trimmed(); };
    const auto numero = [&texto](const char* nome) { return texto(nome).toInt(); };
    const auto peso = [&texto](const char* nome) {
        return QLocale(QLocale::Portuguese, QLocale::Brazil)
            .toString(QString(texto(nome)).replace(',', '.').toDouble(), 'f', 4);
    };
    nfe::TveicProd& p = prod.veicProd;
    bool ok = false;
    p.tpOp = nfe::StrTotpOpVeic(ok, TextoItemNFe(texto("tpop")));
    p.chassi = TextoItemNFe(texto("chassi"));
    p.cCor = TextoItemNFe(texto("ccor"));
    p.xCor = TextoItemNFe(texto("xcor"));
    p.pot = TextoItemNFe(texto("pot"));
    p.cilin = TextoItemNFe(texto("cilin"));
    p.pesoL = TextoItemNFe(peso("pesol"));
    p.pesoB = TextoItemNFe(peso("pesob"));
    p.nSerie = TextoItemNFe(texto("nserie"));
    p.tpComb = TextoItemNFe(texto("tpcomb"));
    p.nMotor = TextoItemNFe(texto("nmotor"));
    p.CMT = TextoItemNFe(texto("cmt"));
    p.dist = TextoItemNFe(texto("dist"));
    p.anoMod = numero("anomod");
    p.anoFab = numero("anofab");
    p.tpPint = TextoItemNFe(texto("tppint"));
    p.tpVeic = numero("tpveic");
    p.espVeic = numero("espveic");
    p.VIN = TextoItemNFe(texto("vin"));
    p.condVeic = nfe::StrTocondVeic(ok, TextoItemNFe(texto("condveic")));
    p.cMod = TextoItemNFe(texto("cmod"));
    p.cCorDENATRAN = TextoItemNFe(texto("ccordenatran"));
    p.lota = numero("lota");
    p.tpRest = numero("tprest");
}

// The approximate-tax row of the product's NCM (its kind by goods or service), none when absent.
bool LinhaIbptNFe(const nfe::TZEDiIBPTax& tabela, const QString& ncm, bool servico)
{
    return tabela.Localizar(ncm, servico ? 1 : 0) != nullptr;
}

// A code typed on the item, or `padrao` when blank or not one of the code's values.
template <typename Tipo, typename Ler>
Tipo CodigoItemNFe(const ColunasItemNFCe& item, const char* coluna, const char* padrao, Ler ler)
{
    bool ok = false;
    const QString texto = item.texto(coluna).trimmed();
    if (!texto.isEmpty()) {
        const Tipo t = ler(ok, texto);
        if (ok)
            return t;
    }
    return ler(ok, QString::fromLatin1(padrao));
}

// A model-55 note's service item is the one with an ISS rate: it carries the ISSQN its own row
// typed (the tax, the place, the deductions, the retention and the codes), each code falling back
// to the product's or the issuer's, and no ICMS, whatever the product's registry says. The
// consumer note's rule that ran before it judged by the product's service code, so a service
// item without that code came out with ICMS figures, cleared here with its ST base.
void IssqnItemNFe(EstadoItensNFe& s, const ColunasItemNFCe& item, const ProdutoImpostoNFCe& produto,
                  nfe::TDetCollectionItem& det, SomasItensNFCe& somas)
{
    const double iss = item.valor("iss");
    if (iss <= 0)
        return;
    if (s.vistos)
        s.vistos->ComIss = true;
    nfe::TICMS& icms = det.Imposto.ICMS;
    somas.BaseStItens -= ValorQuatroCasasNFCe(icms.vBCST);
    icms = nfe::TICMS();
    const auto texto = [&item](const char* coluna) { return item.texto(coluna).trimmed(); };
    const auto ou = [](const QString& valor, const QString& padrao) {
        return valor.isEmpty() ? padrao : valor;
    };
    const int cidadeEmitente = s.emissao->Documento.Partes.CodigoCidadeEmitente;
    const auto cidade = [&](const char* coluna) {
        const int codigo = texto(coluna).toInt();
        return codigo > 0 ? codigo : cidadeEmitente;
    };
    nfe::TISSQN& q = det.Imposto.ISSQN;
    q = nfe::TISSQN();
    q.vBC = DecimalItemNFe(item.valor("total"));
    q.vAliq = DecimalItemNFe(iss);
    q.vISSQN = DecimalItemNFe(item.valor("vissqn"));
    q.cMunFG = cidade("cmunfg");
    q.cListServ = TextoItemNFe(ou(texto("clistserv"), produto.CodigoServico.trimmed()));
    q.vDeducao = DecimalItemNFe(item.valor("vdeducao"));
    q.vOutro = DecimalItemNFe(item.valor("voutro"));
    q.vDescIncond = DecimalItemNFe(item.valor("vdescincond"));
    q.vDescCond = DecimalItemNFe(item.valor("vdesccond"));
    q.vISSRet = DecimalItemNFe(item.valor("vissret"));
    q.indISS = CodigoItemNFe<nfe::TindISS>(item, "indiss", "2", [](bool& ok, const QString& t) {
        return nfe::StrToindISS(ok, t.toStdString());
    });
    q.cServico = TextoItemNFe(ou(texto("cservico"), texto("codigo")));
    q.cMun = cidade("cmun");
    q.cPais = texto("cpais").toInt();
    q.nProcesso = TextoItemNFe(texto("nprocesso"));
    q.indIncentivo = CodigoItemNFe<TpcnindIncentivo>(
        item, "indincentivo", "2", [](bool& ok, const QString& t) { return StrToindIncentivo(ok, t); });
}

// The interstate share of the ICMS of a sale to a final consumer of another state: each figure the
// item's row holds above 0; the poverty fund's base is the item's ICMS base, or its amount.
void PartilhaIcmsItemNFe(const EstadoItensNFe& s, const ColunasItemNFCe& item, nfe::TDetCollectionItem& det)
{
    const ContextoNFCe& p = s.emissao->Documento.Partes;
    if (p.UfDestinatario.trimmed().toUpper() == p.UfEmitente.trimmed().toUpper() || !s.emissao->ConsumidorFinal)
        return;
    nfe::TICMSUFDest& u = det.Imposto.ICMSUFDest;
    const struct
    {
        const char* coluna;
        nfe::Decimal nfe::TICMSUFDest::*campo;
    } partilha[] = {{"vbcufdest", &nfe::TICMSUFDest::vBCUFDest},
                    {"pfcpufdest", &nfe::TICMSUFDest::pFCPUFDest},
                    {"picmsufdest", &nfe::TICMSUFDest::pICMSUFDest},
                    {"picmsinter", &nfe::TICMSUFDest::pICMSInter},
                    {"picmsinterPart", &nfe::TICMSUFDest::pICMSInterPart},
                    {"vfcpufdest", &nfe::TICMSUFDest::vFCPUFDest},
                    {"vicmsufdest", &nfe::TICMSUFDest::vICMSUFDest},
                    {"vicmsufremet", &nfe::TICMSUFDest::vICMSUFRemet}};
    for (const auto& c : partilha)
        if (const double valor = item.valor(c.coluna); valor > 0)
            u.*c.campo = DecimalItemNFe(valor);
    if (item.valor("vfcpufdest") > 0) {
        const double base = item.valor("valorbcicms");
        u.vBCFCPUFDest = DecimalItemNFe(base > 0 ? base : item.valor("total"));
    }
}

// The IPI of a good returned to its supplier (a "DF" movement): the percentage returned from the
// IPI returned, or that IPI from the percentage, whichever the row lacks, kept on the row (also by
// a preview); both go on the item.
void IpiDevolvidoItemNFe(const EstadoItensNFe& s, const ColunasItemNFCe& item, nfe::TDetCollectionItem& det)
{
    const DocumentoNFCe& doc = s.emissao->Documento;
    if (!doc.Numero.startsWith("DF"))
        return;
    double percentual = item.valor("pdevol"), valor = item.valor("vipidevol");
    const double total = item.valor("total");
    const QString recno = item.texto("recno").trimmed();
    Connection& rede = QvDbGlobal().Rede;
    // Only the item tables a movement has: the name never comes from outside.
    const QString tabela = doc.Tabela == "os" ? QStringLiteral("osdet") : QStringLiteral("vendadet");
    if (valor > 0 && percentual == 0) {
        // A returned IPI without an amount has no percentage to give.
        if (total > 0) {
            const double p = Arredondar2(valor / total) * 100;
            if (p != percentual) {
                percentual = p;
                rede.execute("update " + tabela + " set Pdevol=? where recno=?",
                             {QString::number(p, 'f', 2), recno});
            }
        }
    } else if (valor == 0 && percentual > 0) {
        valor = Arredondar2(percentual * total / 100);
        rede.execute("update " + tabela + " set VIpiDevol=? where recno=?", {QString::number(valor, 'f', 2), recno});
    }
    det.pDevol = DecimalItemNFe(percentual);
    det.vIPIDevol = DecimalItemNFe(valor);
}

// A Regime Normal good's own ICMS base and value the item worked out (neither typed nor taken
// from its row) finished to the cent as the document's computation finishes them on the row: the
// preview, built before the computation wrote the row, and the note sent after it, which takes
// the row's figures, carry the same cents.
void IcmsNoCentavoItemNFe(const ColunasItemNFCe& item, nfe::TDetCollectionItem& det)
{
    if (item.valor("iss") > 0 || item.texto("sittrib").trimmed().size() != 3 ||
        item.texto("useraltbasereg").trimmed().toUpper() == "S")
        return;
    nfe::TICMS& icms = det.Imposto.ICMS;
    // The value that is its base at its rate is finished from the product itself, as the
    // computation does: the four places the item keeps would carry 0,91998 up to 0,9200.
    const double base = ValorQuatroCasasNFCe(icms.vBC);
    const double produto = base * ValorQuatroCasasNFCe(icms.pICMS) / 100;
    const double valor = DecimalItemNFe(produto) == icms.vICMS ? produto : ValorQuatroCasasNFCe(icms.vICMS);
    if (item.valor("ValorBCIcms") <= 0 && icms.vBC.positivo())
        icms.vBC = DecimalItemNFe(FiguraIcmsItemNoCentavo(base));
    if (item.valor("ValorIcms") <= 0 && icms.vICMS.positivo())
        icms.vICMS = DecimalItemNFe(FiguraIcmsItemNoCentavo(valor));
}

// What the item's taxes carry on a model-55 note beyond the groups the consumer note shares: the
// way the ST base was determined, the interstate share and the returned IPI.
void ImpostosItemNFe(const EstadoItensNFe& s, const ColunasItemNFCe& item, nfe::TDetCollectionItem& det)
{
    // A service (an ISS rate) carries no ICMS group.
    if (const QString modo = item.texto("modbcst").trimmed(); !modo.isEmpty() && item.valor("iss") <= 0) {
        bool ok = false;
        const nfe::TmodBCST m = nfe::StrToModBCST(ok, modo.toStdString());
        if (ok)
            det.Imposto.ICMS.modBCST = m;
    }
    // A fuel bought with its ST charged before (CST 60 of Regime Normal) passes that ST on: the
    // layout's repass group, the destination's figures those of the retained ST.
    nfe::TICMS& icms = det.Imposto.ICMS;
    if (!det.Prod.comb.descANP.empty() && item.valor("iss") <= 0 && item.texto("sittrib").trimmed().size() == 3 &&
        icms.CST == cst60) {
        icms.CST = cstRep60;
        icms.vBCSTDest = icms.vBCSTRet;
        icms.vICMSSTDest = icms.vICMSSTRet;
    }
    PartilhaIcmsItemNFe(s, item, det);
    IpiDevolvidoItemNFe(s, item, det);
    IcmsNoCentavoItemNFe(item, det);
}

bool ItemNFe(EstadoItensNFe& s, const ColunasItemNFCe& item, const ProdutoImpostoNFCe& produto,
             nfe::TDetCollectionItem& det, SomasItensNFCe& somas)
{
    nfe::TProd& prod = det.Prod;
    const QString codigo = item.texto("codigo");
    // An item without CFOP takes the movement's once the user agrees, asked once per note.
    if (item.texto("natureza").trimmed().isEmpty() && !s.cfopDoMovimento) {
        if (MostrarMensagem(NomeUsuario +
                                ", foi encontrado um ítem sem CFOP preenchido! Deseja usar o CFOP do "
                                "movimento para todos os itens que não estão com CFOP preenchido ?",
                            "Responda-me", "?") != "SIM")
            return RecusaItemNFe(", informe CFOP do ítem (" + item.texto("descricao") +
                                 "). Operação abortada!");
        s.cfopDoMovimento = true;
        if (!s.previa)
            GravarLog("NFE", "Gerando nota usando CFOP do moviento nos itens pelo usuário " + NomeUsuario +
                                 " para " + item.texto("numero") + " Número da nota fiscal " +
                                 s.emissao->Documento.NumeroNF);
    }
    DescricaoItemNFe(s, item, det);

    if (!item.texto("xped").trimmed().isEmpty()) {
        prod.nItemPed = TextoItemNFe(item.texto("nitemped").trimmed());
        if (!s.emissao->Montagem.NumeroPedido)
            prod.xPed = TextoItemNFe(item.texto("xped").trimmed());
    }
    RastroItemNFe(s, item, prod);

    const double desconto = item.valor("vldesconto");
    // Without a discount of its own the item keeps its share of the header's, from the build.
    if (desconto > 0)
        prod.vDesc = DecimalItemNFe(Arredondar2(desconto));
    const double bruto = item.valor("qtde") * item.valor("precovenda");
    prod.vProd = DecimalItemNFe(s.arredondar ? Arredondar2(bruto) : CentavosCortadosNFe(bruto));
    if (!s.emissao->Documento.FreteSomenteLeitura && prod.nItem >= 1 &&
        std::size_t(prod.nItem) <= s.fretes.size()) {
        const double frete = s.fretes[std::size_t(prod.nItem) - 1];
        prod.vFrete = frete > 0 ? DecimalItemNFe(frete) : nfe::Decimal();
    }
    if (prod.comb.cProdANP > 0 || !prod.comb.descANP.empty())
        prod.comb.UFCons = TextoItemNFe(s.ufConsumo);

    if (produto.Existe) {
        const bool servico = produto.Servico;
        // A good whose NCM the approximate-tax table lacks: the user decides.
        if (s.ibpt && !servico && !LinhaIbptNFe(*s.ibpt, produto.Ncm, false) &&
            MostrarMensagem("Não foi encontrado o código NCM válido para o item \"" +
                                item.texto("descricao") + "\" no cadastro de estoque. Deseja continuar?",
                            "Responda-me", "?", {.cor = Vermelho}) != "SIM")
            return false;
        const qsizetype tamanho = produto.Ncm.trimmed().size();
        if (!servico && tamanho != 2 && tamanho != 8)
            return RecusaItemNFe(
                ", Verifique o item de código interno [" + codigo +
                "] ele está com o tamanho do código NCM diferente do permitido(2 ou 8) ou em branco, Vá no "
                "cadastro de estoque localize o produto e na aba fiscal preencha ou corrija o NCM! em caso "
                "de "
                "ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não tenha produto "
                "(Ex. transferência de crédito, crédito do ativo imobilizado, etc.), informar o código 00 "
                "(zeros) (v2.0). Operação abortada!");
        if (std::string_view("3503,7501").find(prod.CFOP) != std::string_view::npos && !prod.CFOP.empty())
            for (const ExportacaoNFe& x : s.exportacao) {
                nfe::TdetExportCollectionItem& d = prod.detExport.New();
                d.nRE = TextoItemNFe(x.Registro);
                d.chNFe = TextoItemNFe(x.Chave);
                d.qExport = DecimalItemNFe(item.valor("qtde"));
            }
    }
    // The approximate tax goes on the items of the notes that carry it only.
    if (!s.tributos)
        det.Imposto.vTotTrib = nfe::Decimal();

    for (nfe::TDICollectionItem& di : prod.DI)
        for (nfe::TAdiCollectionItem& adi : di.adi)
            adi.nDraw = TextoItemNFe(s.emissao->Drawback.trimmed());
    VeiculoItemNFe(s, item, prod);
    IssqnItemNFe(s, item, produto, det, somas);
    ImpostosItemNFe(s, item, det);
    // A Simples Nacional good takes its ST from its row once the document's taxes are computed.
    if (s.vistos && item.valor("iss") <= 0 && item.texto("sittrib").trimmed().size() == 4) {
        ItemSimplesNFe& v = s.vistos->Simples[prod.nItem];
        v.Recno = item.texto("recno").trimmed();
        v.Csosn = item.texto("sittrib").trimmed().mid(1);
        v.Icms = item.valor("icms");
        v.IcmsSt = item.valor("IcmsSubstituicao");
        v.ReducaoSt = item.valor("reducaoicmssubstituicao");
        v.Mva = item.valor("mva");
        v.BaseIcms = item.valor("ValorBCIcms");
        v.ValorIcms = item.valor("ValorIcms");
        v.BaseIcmsSt = item.valor("ValorBCIcmsST");
        v.ValorIcmsSt = item.valor("ValorIcmsST");
    }
    return true;
}

} // namespace

namespace {

// The shop's option that keeps the approximate taxes off the notes of a movement's kind; none for
// the kinds that never carry them.
const char* OpcaoSemTributosNFe(const QString& numeroMovimento)
{
    const QString prefixo = numeroMovimento.left(2).toUpper();
    return prefixo == "VN"   ? "nfenaotottribvenda"
           : prefixo == "DF" ? "nfenaotottribdevolucaofornec"
                             : nullptr;
}

} // namespace

QList<ExportacaoNFe> ExportacoesNFe(const QList<ReferenciaNFCe>& referencias)
{
    // As the server compares the registration with '': trailing blanks aside.
    QList<ExportacaoNFe> lista;
    for (const ReferenciaNFCe& r : referencias) {
        QString registro = r.RegistroExportacao;
        while (registro.endsWith(QLatin1Char(' ')))
            registro.chop(1);
        if (!registro.isEmpty())
            lista.append({r.RegistroExportacao.trimmed(), r.Chave.trimmed()});
    }
    return lista;
}

bool TributosAproximadosNFe(const QString& numeroMovimento)
{
    const char* opcao = OpcaoSemTributosNFe(numeroMovimento);
    return opcao && !ConfigAtiva(QString::fromLatin1(opcao));
}

QString DestinoOperacaoNFe(const EmissaoNFe& e)
{
    const QString tipo = e.IdDest.trimmed();
    if (!tipo.isEmpty())
        return tipo == "3" ? QStringLiteral("3") : tipo == "2" ? QStringLiteral("2") : QStringLiteral("1");
    const ContextoNFCe& p = e.Documento.Partes;
    if (p.UfDestinatario.trimmed().toUpper() == "EX")
        return QStringLiteral("3");
    return p.UfDestinatario != p.UfEmitente ? QStringLiteral("2") : QStringLiteral("1");
}

namespace {

// The movement's item rows of the note, as its clauses (" from ... where ...").
QString ItensMovimentoNFe(const DocumentoNFCe& doc)
{
    return " from " + doc.Tabela + "det d where d.numero=" + ColocarAspas(doc.Numero) +
           " and d.empresa=" + ColocarAspas(doc.Empresa) + " and d.tipo<>'R'";
}

QString VeiculosMovimentoNFe(const DocumentoNFCe& doc)
{
    return " from detespecificoveicnovos where id_vendadet in (select d.recno" + ItensMovimentoNFe(doc) + ")";
}

// Only the rows that hold an export registration: a referenced document of the movement is no
// export detail (its registration is required there).
QString ExportacaoMovimentoNFe(const DocumentoNFCe& doc)
{
    return " from nfeconhecimento where numero=" + ColocarAspas(doc.Numero) +
           " and empresa=" + ColocarAspas(doc.Empresa) + " and export_nre<>'' and export_nre is not null";
}

const QString PrefixoImpostosNFe = QStringLiteral("impostos_");
const QString PrefixoCabecalhoNFe = QStringLiteral("cabecalhonfe_");

} // namespace

LeiturasNFe LerLeiturasNFe(const EmissaoNFe& emissao, bool comEmpresa)
{
    const DocumentoNFCe& doc = emissao.Documento;
    const QString itens = ItensMovimentoNFe(doc);
    const char* semTributos = OpcaoSemTributosNFe(doc.Numero);
    const bool freteDigitado = !doc.FreteSomenteLeitura && TextoParaValor(doc.FreteValor) > 0;
    // Single rows each, asked together: most notes have no vehicle or export registration, and
    // only a typed freight needs the items counted. (Lots are read when an item has one.)
    // The header joins by its company and number, both given.
    const bool comCabecalho = !doc.Empresa.isEmpty() && !doc.Numero.isEmpty();
    QString sql = "select exists(select 1" + VeiculosMovimentoNFe(doc) + ") as veiculos," +
                  (freteDigitado ? "(select count(*)" + itens + ")" : QStringLiteral("0")) +
                  " as quantidade,"
                  // What the shared build reads first: the nature, the note recorded, the sale's sums,
                  // the shop's options and defaults and the references counted.
                  + ColunasNaturezaNFCe(doc) + "," +
                  ColunasSomasNotaNFCe(doc, comCabecalho ? QStringLiteral("h") : QString(), true) + "," +
                  ColunasOpcoesLojaNFCe(doc, semTributos);
    // The document tax computation's row (the company's options, the partner, the header), and the
    // company's row for the build unless the form brought it: single rows joined, the first of
    // each; a part not found leaves its columns empty.
    const QString tabelaItens = doc.Tabela + "det";
    sql += "," + ColunasImpostosNotaFiscal(tabelaItens, doc.Empresa, doc.Numero, PrefixoImpostosNFe);
    if (comCabecalho)
        sql += "," + ColunasCabecalhoNFe(QStringLiteral("h"), PrefixoCabecalhoNFe);
    if (comEmpresa) {
        sql += QStringLiteral(",e.descricao is not null as empresa_achada");
        for (const char* coluna : ColunasOpcoesEmpresaNFCe)
            sql += QStringLiteral(",e.") + QString::fromLatin1(coluna);
    }
    // This machine's transport row, for the carrier and the volume, where it is on the same base.
    const std::optional<LeituraTransporteNFCe> transporte = JuntarTransporteNFCe();
    if (transporte)
        sql += transporte->Colunas;
    sql += JuncoesImpostosNotaFiscal(tabelaItens, doc.Partes.ChaveDestinatario, doc.Empresa, doc.Numero);
    if (transporte)
        sql += transporte->Juncao;
    sql += " limit 0,1";
    LeiturasNFe l;
    if (comEmpresa)
        l.Empresa.emplace();
    Dataset ds;
    Connection* rede = &QvDbGlobal().Rede;
    if (!AbrirSql(ds, rede, sql) || ds.isEmpty())
        return l;
    const bool empresaLida = comEmpresa && ds.fieldByName("empresa_achada").asInteger() != 0;
    const auto ligada = [&ds](const char* coluna) {
        return ds.fieldByName(QString::fromLatin1(coluna)).asInteger() != 0;
    };
    l.Veiculos = ligada("veiculos");
    l.QuantidadeItens = ds.fieldByName("quantidade").asInteger();
    // The shared build's columns follow the two above (veiculos, quantidade).
    const auto celula = [&ds](int c) { return ds.field(2 + c).asString(); };
    LeiturasPreparoNFCe& preparo = l.Preparo;
    l.PreparoLido = true;
    preparo.Natureza = celula(0);
    preparo.Autorizacao = celula(1);
    preparo.FreteVenda = celula(2).toDouble();
    preparo.TotalDosItens = true;
    preparo.DescontoTotal = celula(4).toDouble();
    // The option that leaves the approximate taxes out of this kind of note came with the shop's.
    QString statusSemTributos;
    OpcoesLojaDaLinhaNFCe([&celula](int c) { return celula(5 + c); }, preparo, semTributos, &statusSemTributos);
    l.Tributos = semTributos && statusSemTributos != "T";
    l.Seriais = preparo.Opcoes->Seriais;
    // Only a recipient with an activity is looked up in the list.
    if (!doc.Partes.AtividadeDestinatario.trimmed().isEmpty())
        l.AtividadesIpi = preparo.Opcoes->AtividadesIpi;
    l.Impostos = LerOpcoesImpostosNotaFiscal(ds, tabelaItens, doc.Empresa, doc.Numero, PrefixoImpostosNFe);
    if (comCabecalho)
        l.Cabecalho = ds.fieldByName(PrefixoImpostosNFe + "cabecalho_recno").isNull()
                          ? CabecalhoNFe{}
                          : CabecalhoNFeDaLinha(ds, PrefixoCabecalhoNFe);
    if (transporte)
        l.Transporte = TransporteDaLeituraNFCe(ds);
    if (empresaLida)
        for (const char* coluna : ColunasOpcoesEmpresaNFCe) {
            const QString nome = QString::fromLatin1(coluna);
            l.Empresa->insert(nome.toLower(), ds.fieldByName(nome).asString());
        }
    return l;
}

ItemAdicionalNFCe ItensNFe(const EmissaoNFe& emissao, bool previa, const nfe::TZEDiIBPTax* ibpt)
{
    return ItensNFe(emissao, previa, ibpt, LerLeiturasNFe(emissao, false));
}

ItemAdicionalNFCe ItensNFe(const EmissaoNFe& emissao, bool previa, const nfe::TZEDiIBPTax* ibpt,
                           const LeiturasNFe& lidas, ItensVistosNFe* vistos)
{
    auto s = std::make_shared<EstadoItensNFe>();
    const DocumentoNFCe& doc = emissao.Documento;
    Connection& rede = QvDbGlobal().Rede;
    s->emissao = &emissao;
    s->previa = previa;
    s->ibpt = ibpt;
    s->vistos = vistos;
    s->arredondar = Settings().text("metodoaproximacao").trimmed().toUpper() == "A";
    s->comSeriais = lidas.Seriais;
    s->tributos = lidas.Tributos;
    s->ufConsumo = DestinoOperacaoNFe(emissao) == "1" ? doc.Partes.UfEmitente : doc.Partes.UfDestinatario;
    const QString itens = ItensMovimentoNFe(doc);
    // The typed freight in cents per item, the cents left over going on the last item.
    if (const double frete = TextoParaValor(doc.FreteValor); !doc.FreteSomenteLeitura && frete > 0)
        s->fretes = PartesIguaisNoCentavo(frete, lidas.QuantidadeItens);
    if (lidas.Exportacoes) {
        s->exportacao = *lidas.Exportacoes;
    } else {
        const ResultSet linhas =
            rede.query("select export_nre,chvacesso" + ExportacaoMovimentoNFe(doc) + " order by recno");
        for (const auto& linha : linhas.rows)
            s->exportacao.append(
                {linha[0].value_or(QString()).trimmed(), linha[1].value_or(QString()).trimmed()});
    }
    s->sqlLotes = "select distinct v.recno,v.codigo,v.lote,v.fabricacao,v.validade from validade v join "
                  "(select distinct d.codigo,d.lote" +
                  itens + " and d.lote<>'') i on v.codigo=i.codigo and v.lote=i.lote" +
                  (doc.Empresa.isEmpty() ? QString() : " where v.empresa=" + ColocarAspas(doc.Empresa)) +
                  " order by v.recno";
    if (lidas.Veiculos)
        for (const auto& v : LinhasItensNFe(rede, "select *" + VeiculosMovimentoNFe(doc) + " order by recno"))
            s->veiculos.insert(v.value("id_vendadet").trimmed(), v);
    return [s](const ColunasItemNFCe& item, const ProdutoImpostoNFCe& produto, nfe::TDetCollectionItem& det,
               SomasItensNFCe& somas) { return ItemNFe(*s, item, produto, det, somas); };
}
