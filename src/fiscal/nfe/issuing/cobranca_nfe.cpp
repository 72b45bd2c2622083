#include "fiscal/nfe/issuing/cobranca_nfe.h"

#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/pagamentos_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/dataset.h"

#include <array>

namespace {

// The NF-e's own order, tested top to bottom: the consumer note's table checks its words in
// another order (a "TRANSFERÊNCIA BOLETO" is a transfer there, a boleto here) and takes any kind
// holding "FIDELIDADE"; here only the kind itself is.
constexpr std::array RegrasPagamentoNFe{
    RegraPagamento{TestePagamento::Igual, "DINHEIRO", "01"},
    RegraPagamento{TestePagamento::Igual, "CHEQUE", "02"},
    RegraPagamento{TestePagamento::Igual, "CRÉDITO EM LOJA (DEVOLUÇÃO)", "21"},
    RegraPagamento{TestePagamento::Igual, "CRÉDITO", "03"},
    RegraPagamento{TestePagamento::Igual, "DÉBITO", "04"},
    RegraPagamento{TestePagamento::ParteDe, "CRÉDITO LOJA,FIADO,CREDIÁRIO", "05"},
    RegraPagamento{TestePagamento::Igual, "VALE ALIMENTAÇÃO", "10"},
    RegraPagamento{TestePagamento::Igual, "VALE REFEIÇÃO", "11"},
    RegraPagamento{TestePagamento::Igual, "VALE PRESENTE", "12"},
    RegraPagamento{TestePagamento::Igual, "VALE COMBUSTÍVEL", "13"},
    RegraPagamento{TestePagamento::Igual, "DUPLICATA MERCANTIL", "14"},
    RegraPagamento{TestePagamento::Contem, "BOLETO", "15"},
    RegraPagamento{TestePagamento::Contem, "DEPÓSITO", "16"},
    RegraPagamento{TestePagamento::Contem, "DINÂMICO", "17"},
    RegraPagamento{TestePagamento::Contem, "ESTÁTICO", "20"},
    RegraPagamento{TestePagamento::Contem, "TRANSFERÊNCIA", "18"},
    RegraPagamento{TestePagamento::Igual, "FIDELIDADE", "19"},
    RegraPagamento{TestePagamento::Igual, "PAGAMENTO ELETRÔNICO NÃO INFORMADO", "22"},
    RegraPagamento{TestePagamento::Igual, "REGIME ESPECIAL", "98"},
    RegraPagamento{TestePagamento::Igual, "SEM PAGAMENTO", "90"},
};

nfe::Decimal DecimalCobrancaNFe(double valor)
{
    return nfe::Decimal(QString::number(valor, 'f', 2).toStdString());
}

// A receivable's value as the exact decimal its row keeps, to the cent half away from zero: the
// four places read through a double would lose the half cent of 1,005.
nfe::Decimal ValorContaNFe(Dataset& ds, const QString& campo)
{
    const auto lido = nfe::Decimal::ler(TextoCampo(ds, campo).trimmed().toStdString());
    return lido ? lido->arredondado(2) : DecimalCobrancaNFe(ds.fieldByName(campo).asFloat());
}

// The card's method of payment: credit "03", debit "04", anything else the model's default.
nfe::TtPag PagamentoCartaoNFe(const QString& tipo)
{
    bool ok = false;
    if (tipo == "CRÉDITO")
        return nfe::StrToFormaPagamento(ok, "03");
    if (tipo == "DÉBITO")
        return nfe::StrToFormaPagamento(ok, "04");
    return nfe::TpagCollectionItem{}.tPag;
}

} // namespace

QString CodigoPagamentoNFe(const QString& tipoPagamento, bool* textoLivre)
{
    if (const RegraPagamento* r = RegraDoPagamento(RegrasPagamentoNFe, tipoPagamento)) {
        if (textoLivre)
            *textoLivre = false;
        return QString::fromLatin1(r->codigo);
    }
    if (textoLivre)
        *textoLivre = true;
    return QStringLiteral("99");
}

QString NumeroDuplicataNFe(const QString& documento)
{
    const qsizetype f = documento.indexOf("-F");
    QString numero = (f >= 0 ? documento.mid(f + 2, 2) : documento.mid(1, 2)).toUpper();
    QString limpo;
    for (const QChar c : numero)
        if (c.isLetterOrNumber())
            limpo += c;
    return limpo.rightJustified(3, '0');
}

void CobrancaNFe(const EmissaoNFe& emissao, nfe::TNFe& nota)
{
    using namespace nfe;
    const DocumentoNFCe& doc = emissao.Documento;
    Connection& rede = QvDbGlobal().Rede;
    // The customer's trade name as its receivables are searched: an ampersand stands for any text.
    QString base = doc.Cliente.trimmed();
    if (const qsizetype e = base.indexOf('&'); e >= 0)
        base = base.left(e) + "%" + base.mid(e + 1).left(200);
    const QString cliente = ColocarAspas(base + "%");
    const QString empresa = ColocarAspas(doc.Empresa);
    const QString documento = ColocarAspas(doc.Numero + "%");
    // The receivables with their payment method's columns (the method's first row, looked up once
    // for the three), and whether one of the document's receivables is paid by a trade bill or a
    // boleto (the note then carries its instalments), in one reading.
    Dataset receber;
    AbrirSql(
        receber, &rede,
        "select recpag.datapagamento,recpag.datavencimento,recpag.valororiginal,recpag.formapagamento,"
        "recpag.numerodocumento,recpag.documento,recpag.valorprevisto,recpag.recno,"
        "metodo.tipopagamento as tipopagamento,metodo.TefRedeCartao as TefRedeCartao,metodo.cgc as cgc,"
        "exists(select p.recno from recpag p inner join formapag f on f.descricao=p.formapagamento "
        "and (locate('DUPLICATA',upper(f.tipopagamento))>0 or "
        "locate('MERCANTIL',upper(f.tipopagamento))>0 "
        "or locate('BOLETO',upper(f.tipopagamento))>0) and locate(p.tipo,'1,2')>0 where p.Cliente like " +
            cliente + " and p.empresa=" + empresa + " and (p.Documento like " + documento +
            ")) as duplicatas from recpag left join formapag metodo on metodo.recno=(select g.recno from "
            "formapag g where g.descricao=recpag.formapagamento order by g.recno limit 1)"
            " where recpag.Cliente like " +
            cliente + " and recpag.empresa=" + empresa +
            " and (recpag.tipolancamento='NORMAL' or recpag.tipolancamento='DISTRIBUIDOR')"
            " and (recpag.Documento like " +
            documento + ") order by recpag.documento");
    nota.pag.Clear();
    nota.Cobr = {};
    if (receber.isEmpty()) {
        nota.Ide.indPag = ipOutras;
        TpagCollectionItem& pag = nota.pag.New();
        bool ok = false;
        pag.tPag = StrToFormaPagamento(ok, "90");
        pag.vPag = DecimalCobrancaNFe(0);
        return;
    }
    const TICMSTot& t = nota.Total.ICMSTot;
    const bool duplicatas = receber.fieldByName("duplicatas").asInteger() != 0;
    if (duplicatas) {
        nota.Cobr.fat.nFat = doc.NumeroNF.toStdString();
        nota.Cobr.fat.vOrig = t.vNF + t.vDesc;
        nota.Cobr.fat.vDesc = t.vDesc;
        nota.Cobr.fat.vLiq = t.vNF;
    }
    const bool tef = !Settings().text("TipoTef").trimmed().isEmpty();
    for (receber.first(); !receber.eof(); receber.next()) {
        nota.Ide.indPag = TextoCampo(receber, "datapagamento").trimmed().isEmpty() ? ipPrazo : ipVista;
        const nfe::Decimal valor = ValorContaNFe(receber, QStringLiteral("valororiginal"));
        if (duplicatas) {
            TDupCollectionItem& dup = nota.Cobr.dup.New();
            dup.nDup = NumeroDuplicataNFe(TextoCampo(receber, "documento")).toStdString();
            dup.dVenc = DataHoraDe(receber.fieldByName("datavencimento").asDateTime());
            dup.vDup = valor;
        }
        const QString forma = TextoCampo(receber, "formapagamento");
        const QString tipo = TextoCampo(receber, "tipopagamento").trimmed().toUpper();
        const QString redeCartao = TextoCampo(receber, "TefRedeCartao").trimmed().toUpper();
        const QString cnpj = CnpjSemMascara(TextoCampo(receber, "cgc")).trimmed();
        TpagCollectionItem& pag = nota.pag.New();
        pag.vPag = valor;
        pag.CNPJ = cnpj.toStdString();
        bool ok = false;
        if (redeCartao.isEmpty()) {
            bool textoLivre = false;
            pag.tPag = StrToFormaPagamento(ok, CodigoPagamentoNFe(tipo, &textoLivre).toStdString());
            if (textoLivre)
                pag.xPag = forma.toStdString();
            // Without a card group the network's CNPJ has no place in the payment.
            pag.CNPJ.clear();
        } else {
            pag.tPag = PagamentoCartaoNFe(tipo);
            pag.tpIntegra = tef ? tiPagIntegrado : tiPagNaoIntegrado;
            pag.cAut = TextoCampo(receber, "numerodocumento").trimmed().toStdString();
            const QString bandeira = BandeiraCartaoNFCe(redeCartao);
            pag.tBand =
                StrToBandeiraCartao(ok, (bandeira.isEmpty() ? QStringLiteral("99") : bandeira).toStdString());
        }
    }
    // The layout keeps the payment indicator in each payment; the last receivable decides it.
    for (TpagCollectionItem& pag : nota.pag)
        pag.indPag = nota.Ide.indPag;
}

bool VolumesNFe(nfe::TNFe& nota, const TransporteNFCe& t)
{
    // The transport row's quantity checked, then its volume filled as the consumer note's closing
    // fills it.
    const QString quantidade = t.Quantidade.trimmed();
    if (quantidade.isEmpty()) {
        MostrarMensagem("O campo quantidade está vazio na aba de dados da transportadora !", "Atenção!", "OK",
                        {.cor = Vermelho});
        return false;
    }
    // The weights are kept with a point; the first one becomes the decimal comma.
    const auto peso = [](QString texto) {
        if (const qsizetype p = texto.indexOf('.'); p >= 0)
            texto[p] = ',';
        return nfe::Decimal(QString::number(TextoParaValor(texto), 'f', 3).toStdString());
    };
    nfe::TVolCollectionItem& vol = nota.Transp.vol.New();
    vol.nVol = t.Numero.toStdString();
    vol.qVol = int(TextoParaInteiro(quantidade));
    vol.esp = t.Especie.toStdString();
    vol.marca = t.Marca.toStdString();
    vol.pesoL = peso(t.PesoLiquido);
    vol.pesoB = peso(t.PesoBruto);
    return true;
}
