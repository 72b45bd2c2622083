#include "fiscal/nfce/issuing/pagamentos_nfce.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/dataset.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// The first rule that matches wins.
constexpr std::array RegrasPagamentoNFCe{
    RegraPagamento{TestePagamento::Igual, "DINHEIRO", "01", false},
    RegraPagamento{TestePagamento::Igual, "CHEQUE", "02", false},
    RegraPagamento{TestePagamento::Igual, "CRÉDITO", "03", false},
    RegraPagamento{TestePagamento::Igual, "DÉBITO", "04", false},
    RegraPagamento{TestePagamento::Igual, "CRÉDITO EM LOJA (DEVOLUÇÃO)", "21", false},
    RegraPagamento{TestePagamento::ParteDe, "CRÉDITO LOJA,FIADO,CREDIÁRIO", "05", false},
    RegraPagamento{TestePagamento::Contem, "OUTR", "99", true},
    RegraPagamento{TestePagamento::Igual, "VALE ALIMENTAÇÃO", "10", false},
    RegraPagamento{TestePagamento::Igual, "VALE REFEIÇÃO", "11", false},
    RegraPagamento{TestePagamento::Igual, "VALE PRESENTE", "12", false},
    RegraPagamento{TestePagamento::Igual, "VALE COMBUSTÍVEL", "13", false},
    RegraPagamento{TestePagamento::Igual, "DUPLICATA MERCANTIL", "14", false},
    RegraPagamento{TestePagamento::Igual, "SEM PAGAMENTO", "90", false},
    RegraPagamento{TestePagamento::Contem, "DINÂMICO", "17", false},
    RegraPagamento{TestePagamento::Contem, "ESTÁTICO", "20", false},
    RegraPagamento{TestePagamento::Contem, "TRANSFERÊNCIA", "18", false},
    RegraPagamento{TestePagamento::Contem, "BOLETO", "15", false},
    RegraPagamento{TestePagamento::Contem, "DEPÓSITO", "16", false},
    RegraPagamento{TestePagamento::Contem, "FIDELIDADE", "19", false},
    RegraPagamento{TestePagamento::Igual, "REGIME ESPECIAL", "98", false},
    RegraPagamento{TestePagamento::Igual, "PAGAMENTO ELETRÔNICO NÃO INFORMADO", "22", false},
};

struct BandeiraCartao
{
    const char* rede;
    const char* codigo;
};

constexpr std::array BandeirasNFCe{
    BandeiraCartao{"VISA", "01"},
    BandeiraCartao{"MASTERCARD", "02"},
    BandeiraCartao{"AMERICAN EXPRESS", "03"},
    // Sorocred, GreenCard and Hiper, as the payment methods' network list spells them.
    BandeiraCartao{"SORECARD", "04"},
    BandeiraCartao{"DINERS CLUB", "05"},
    BandeiraCartao{"ELO", "06"},
    BandeiraCartao{"HIPERCARD", "07"},
    BandeiraCartao{"AURA", "08"},
    BandeiraCartao{"CABAL", "09"},
    BandeiraCartao{"ALELO", "10"},
    BandeiraCartao{"BANES CARD", "11"},
    BandeiraCartao{"CALCARD", "12"},
    BandeiraCartao{"CREDZ", "13"},
    BandeiraCartao{"DISCOVER", "14"},
    BandeiraCartao{"GOODCARD", "15"},
    BandeiraCartao{"GREENCARD", "16"},
    BandeiraCartao{"HIPPER", "17"},
    BandeiraCartao{"JCB", "18"},
    BandeiraCartao{"MAIS", "19"},
    BandeiraCartao{"MAXVAN", "20"},
    BandeiraCartao{"POLICARD", "21"},
    BandeiraCartao{"REDECOMPRAS", "22"},
    BandeiraCartao{"SODEXO", "23"},
    BandeiraCartao{"VALECARD", "24"},
    BandeiraCartao{"VEROCHEQUE", "25"},
    BandeiraCartao{"VR", "26"},
    BandeiraCartao{"TICKET", "27"},
    BandeiraCartao{"OUTROS", "99"},
};

nfe::Decimal DecimalPagamento(double valor)
{
    return nfe::Decimal(QString::number(valor, 'f', 4).toStdString());
}

} // namespace

const RegraPagamento* RegraDoPagamento(std::span<const RegraPagamento> regras, const QString& tipoPagamento)
{
    const QString tipo = tipoPagamento.trimmed().toUpper();
    for (const RegraPagamento& r : regras) {
        const QString texto = QString::fromUtf8(r.texto);
        const bool casa = r.teste == TestePagamento::Igual    ? tipo == texto
                          : r.teste == TestePagamento::Contem ? tipo.contains(texto)
                                                              : !tipo.isEmpty() && texto.contains(tipo);
        if (casa)
            return &r;
    }
    return nullptr;
}

QString CodigoPagamentoNFCe(const QString& tipoPagamento, bool temRedeCartao, bool* semCodigo)
{
    if (const RegraPagamento* r = RegraDoPagamento(RegrasPagamentoNFCe, tipoPagamento)) {
        if (semCodigo)
            *semCodigo = r->textoLivre;
        return QString::fromLatin1(r->codigo);
    }
    if (semCodigo)
        *semCodigo = !temRedeCartao;
    return temRedeCartao ? QStringLiteral("01") : QStringLiteral("99");
}

QString BandeiraCartaoNFCe(const QString& redeCartao)
{
    const QString rede = redeCartao.trimmed().toUpper();
    for (const BandeiraCartao& b : BandeirasNFCe)
        if (rede == QString::fromLatin1(b.rede))
            return QString::fromLatin1(b.codigo);
    return {};
}

QString SqlPagamentosNFCe(const QString& empresa, const QString& numero, const QString& cliente,
                          const QString& placa)
{
    // A plate no document number holds stands for a blank one.
    const QString chavePlaca = placa.trimmed().isEmpty() ? QStringLiteral("1xb23zsd4") : placa.trimmed();
    // A trade name holding "&" is keyed with "%" in its place, a pattern: the receivables keep the
    // name as written, which only the pattern finds.
    // Each receivable with its method's kind, card network and CNPJ (the method's first row, looked
    // up once for the three), in one reading.
    return "select recpag.recno,recpag.datapagamento,recpag.formapagamento,recpag.Documento,"
           "recpag.datavencimento,recpag.valorprevisto,recpag.numerodocumento,recpag.valororiginal,"
           "metodo.tipopagamento as metodo_tipopagamento,metodo.TefRedeCartao as metodo_TefRedeCartao,"
           "metodo.cgc as metodo_cgc from recpag left join formapag metodo on metodo.recno=(select g.recno "
           "from formapag g where g.descricao=coalesce(recpag.formapagamento,'') order by g.recno limit 1)"
           " where " +
           CondicaoChaveCliente("recpag.Cliente", cliente) + " and recpag.empresa=" + ColocarAspas(empresa) +
           " and (recpag.tipolancamento='NORMAL' or recpag.tipolancamento='DISTRIBUIDOR' )and("
           "recpag.Documento like " +
           ColocarAspas(numero + "%") + " or recpag.Documento like " + ColocarAspas(chavePlaca + "%") +
           ") order by recpag.documento";
}

QString ClientePagamentosNFCe(const ContextoNFCe& partes)
{
    return !partes.ChaveDestinatario.trimmed().isEmpty() ? partes.ChaveDestinatario
                                                         : partes.FantasiaDestinatario;
}

namespace {

// One payment of the note: its method's text, value, kind, card network and acquirer's CNPJ, and
// the card's authorisation.
void AdicionarPagamentoNFCe(const QString& forma, const nfe::Decimal& valor, const QString& tipo,
                            const QString& redeCartao, const QString& cnpj, const QString& autorizacao,
                            bool tefIntegrado, nfe::TNFe& nota)
{
    using namespace nfe;
    TpagCollectionItem& pag = nota.pag.New();
    pag.vPag = valor;
    bool textoLivre = false;
    QString codigo = CodigoPagamentoNFCe(tipo, !redeCartao.trimmed().isEmpty(), &textoLivre);
    if (textoLivre)
        pag.xPag = forma.toStdString();
    if (!redeCartao.trimmed().isEmpty() && (tipo.contains("DÉBITO") || tipo.contains("CRÉDITO"))) {
        codigo = tipo.contains("CRÉDITO") ? QStringLiteral("03") : QStringLiteral("04");
        pag.xPag.clear();
        pag.tpIntegra = tefIntegrado ? tiPagIntegrado : tiPagNaoIntegrado;
        pag.CNPJ = CnpjSemMascara(cnpj).toStdString();
        pag.cAut = autorizacao.toStdString();
        // A network the brand table does not know (an acquirer's name) is "Outros": declaring it
        // Visa would tell the authority a brand the card may not be.
        const QString bandeira = BandeiraCartaoNFCe(redeCartao);
        bool ok = false;
        pag.tBand =
            StrToBandeiraCartao(ok, (bandeira.isEmpty() ? QStringLiteral("99") : bandeira).toStdString());
    }
    bool ok = false;
    pag.tPag = StrToFormaPagamento(ok, codigo.toStdString());
}

// A number column read as the exact decimal it holds.
nfe::Decimal DecimalCampoPagamento(Dataset& ds, const QString& campo)
{
    const auto lido = nfe::Decimal::ler(TextoCampo(ds, campo).trimmed().toStdString());
    return lido ? *lido : DecimalPagamento(ds.fieldByName(campo).asFloat());
}

} // namespace

QString SqlCaixaPagamentosNFCe(const QString& empresa, const QString& numero)
{
    // The till's rows of the sale's payment ("-F01", "-F02"...): the cash less its change and each
    // other form in full; the change's own row and a credit voucher's are no payment.
    return "select caixa.FormaPagamento,caixa.Valor,caixa.AutorizacaoCartao,"
           "metodo.tipopagamento as metodo_tipopagamento,"
           "metodo.TefRedeCartao as metodo_TefRedeCartao,metodo.cgc as metodo_cgc from caixa left join "
           "formapag metodo on metodo.recno=(select g.recno from formapag g where "
           "g.descricao=coalesce(caixa.formapagamento,'') order by g.recno limit 1) where caixa.empresa=" +
           ColocarAspas(empresa) + " and caixa.Documento like " + ColocarAspas(numero + "-F%") +
           " and caixa.NumeroDocumento='PRODUTO' and caixa.Valor>0 order by caixa.Documento";
}

bool PagamentosNFCe(const DocumentoNFCe& doc, const QString& placa, bool tefIntegrado, nfe::TNFe& nota,
                    const QHash<QString, QString>& autorizacoesCartao, std::size_t* recebiveis)
{
    using namespace nfe;
    Connection& rede = QvDbGlobal().Rede;
    Dataset receber;
    receber.keptReading = true;
    AbrirSql(receber, &rede,
             SqlPagamentosNFCe(doc.Empresa, doc.Numero, ClientePagamentosNFCe(doc.Partes), placa));
    nota.pag.Clear();
    Decimal pago;
    QStringList formas;
    if (recebiveis)
        *recebiveis = 0;
    for (receber.first(); !receber.eof(); receber.next()) {
        nota.Ide.indPag = TextoCampo(receber, "datapagamento").trimmed().isEmpty() ? ipPrazo : ipVista;
        const Decimal valor = DecimalCampoPagamento(receber, "valororiginal");
        if (!valor.positivo()) {
            MostrarMensagem(
                "Valor previsto da duplicata incorreto ou forma de pagamento associada não encontrada !!!.",
                "Atenção!", "OK");
            return false;
        }
        const QString forma = TextoCampo(receber, "formapagamento");
        AdicionarPagamentoNFCe(forma, valor, MaiusculasSql(TextoCampo(receber, "metodo_tipopagamento")),
                               MaiusculasSql(TextoCampo(receber, "metodo_TefRedeCartao")),
                               MaiusculasSql(TextoCampo(receber, "metodo_cgc")),
                               TextoCampo(receber, "numerodocumento"), tefIntegrado, nota);
        pago += valor;
        formas << forma.trimmed().toUpper();
        if (recebiveis)
            ++*recebiveis;
    }
    const Decimal credito = DecimalPagamento(std::max(0.0, doc.CreditoTroca));
    // A cash-desk sale whose machine sends no payment made at once to the receivables (or none at
    // all) has them only in the till's rows: the forms the receivables lack come from there, or
    // the note would go without the cash, or a card charged at the counter.
    if (pago + credito < nota.Total.ICMSTot.vNF) {
        Dataset caixa;
        caixa.keptReading = true;
        AbrirSql(caixa, &rede, SqlCaixaPagamentosNFCe(doc.Empresa, doc.Numero));
        for (caixa.first(); !caixa.eof(); caixa.next()) {
            const QString forma = TextoCampo(caixa, "FormaPagamento");
            if (formas.contains(forma.trimmed().toUpper()))
                continue;
            // The till's cash is cash even where no method of that name is registered.
            QString tipo = MaiusculasSql(TextoCampo(caixa, "metodo_tipopagamento"));
            if (tipo.trimmed().isEmpty())
                tipo = MaiusculasSql(forma);
            // The card's authorisation kept on the till's row; a row posted before the till kept it
            // has only the one the payment screen handed over.
            QString autorizacao = TextoCampo(caixa, "AutorizacaoCartao").trimmed();
            if (autorizacao.isEmpty())
                autorizacao = autorizacoesCartao.value(forma.trimmed().toUpper());
            AdicionarPagamentoNFCe(forma, DecimalCampoPagamento(caixa, "Valor"), tipo,
                                   MaiusculasSql(TextoCampo(caixa, "metodo_TefRedeCartao")),
                                   MaiusculasSql(TextoCampo(caixa, "metodo_cgc")), autorizacao, tefIntegrado,
                                   nota);
        }
    }
    // The goods the customer brought back pay their part of the sale: the exchange credit is a
    // payment of its own, beside the receivables that cover the rest.
    if (credito.positivo()) {
        TpagCollectionItem& pag = nota.pag.New();
        bool ok = false;
        pag.tPag = StrToFormaPagamento(ok, "99");
        pag.xPag = "Troca";
        pag.vPag = credito;
    }
    // The layout keeps the cash-or-credit indicator in each payment: the last receivable decides
    // it for all of them, as it decides the note's. Without a receivable nothing tells it.
    if (!receber.isEmpty())
        for (TpagCollectionItem& pag : nota.pag)
            pag.indPag = nota.Ide.indPag;
    return true;
}
