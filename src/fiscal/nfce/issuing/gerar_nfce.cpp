#include "fiscal/nfce/issuing/gerar_nfce.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/reenvio_menu_nfce.h"
#include "fiscal/nfce/issuing/validacao_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/ui/message_service.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

namespace {

// The company's defaults the corrections use: CST, NCM and CFOP of the NFC-e.
struct PadroesNFCe
{
    QString Cst, Ncm, Cfop;
};

PadroesNFCe LerPadroesNFCe(const QString& empresa)
{
    PadroesNFCe p;
    const ResultSet rs = QvDbGlobal().Rede.query(
        "select cfopnfcecab,nfcencmpadraovenda,nfcecstpadraovenda from empresa inner join configfiscal on "
        "configfiscal.id_empresa=empresa.recno where empresa.descricao=" +
        ColocarAspas(empresa));
    if (!rs.rows.empty()) {
        p.Cfop = rs.rows[0][0].value_or(QString()).trimmed();
        p.Ncm = rs.rows[0][1].value_or(QString()).trimmed();
        p.Cst = rs.rows[0][2].value_or(QString()).trimmed();
    }
    if (p.Cfop.isEmpty())
        p.Cfop = PrimeiroCampoSql("select caixacfopnfcecab from configgeral limit 1", &QvDbGlobal().Rede)
                     .trimmed();
    return p;
}

// The random code of the note already recorded for the sale is the one of its key: the sale
// keeps it, so the note built again forms the same key.
void CodigoNumericoDaNotaGravada(DocumentoNFCe& doc)
{
    const auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero);
    if (!linha)
        return;
    QString chave = ChaveDoXmlNFCe(linha->Xml);
    if (chave.isEmpty())
        chave = SomenteNumeros(linha->Chave).left(44);
    if (chave.size() != 44)
        return;
    const QString codigo = QString::number(CodigoNumericoDaChaveNFCe(chave));
    ContextoNFCeGlobal().CodigoNumerico = codigo;
    if (codigo == doc.CodigoNumerico.trimmed())
        return;
    doc.CodigoNumerico = codigo;
    QvDbGlobal().Rede.execute("update " + doc.Tabela + " set cnf=" + ColocarAspas(codigo) +
                              " where recno=" + ColocarAspas(QString::number(doc.Recno)));
}

// The automatic corrections of a rejected item; true when the sale was issued again.
bool CorrigirRejeicao(const DocumentoNFCe& doc, const QString& erro, const QString& codigo,
                      ResultadoEnvioNFCe& r, const QString& cpfDigitado, double troco,
                      const QHash<QString, QString>& autorizacoesCartao)
{
    const QString baixa = erro.toLower();
    if (codigo.isEmpty() || !baixa.contains("rejeicao") || !baixa.contains("nitem") ||
        TentativasCorrecaoNFCe() >= 4)
        return false;
    const PadroesNFCe padrao = LerPadroesNFCe(doc.Empresa);
    Connection& rede = QvDbGlobal().Rede;
    if (baixa.contains("inexistente") && baixa.contains("ncm") && !padrao.Ncm.isEmpty()) {
        ++TentativasCorrecaoNFCe();
        MostrarAlerta("Corrigindo NCM item [" + codigo + "] ...", 0);
        GravarLog("NFC", "Corrigindo NCM item [" + codigo + "] ...");
        rede.execute("update estoque set ncm=" + ColocarAspas(padrao.Ncm) +
                     " where empresa=" + ColocarAspas(doc.Empresa) + " and codigo=" + ColocarAspas(codigo));
    } else if (baixa.contains("nao permitido") && baixa.contains("cfop") && !padrao.Cst.isEmpty() &&
               !padrao.Cfop.isEmpty()) {
        ++TentativasCorrecaoNFCe();
        MostrarAlerta("Corrigindo CFOP e CST/CSOSN do item [" + codigo + "] ...", 0);
        GravarLog("NFC", "Corrigindo CFOP e CST/CSOSN do item [" + codigo + "] ...");
        rede.execute("update " + doc.Tabela + "det set natureza=" + ColocarAspas(padrao.Cfop) +
                     ",sittrib=" + ColocarAspas(padrao.Cst) + " where empresa=" + ColocarAspas(doc.Empresa) +
                     " and numero=" + ColocarAspas(doc.Numero) + " and codigo=" + ColocarAspas(codigo));
    } else {
        return false;
    }
    MostrarAlerta(QStringLiteral("Tentando reenviar a NFce..."), 5);
    r = GerarNFCe(doc.Empresa, doc.Numero, false, cpfDigitado, troco, autorizacoesCartao);
    MostrarAlerta({}, 0);
    return true;
}

// An unattended issue (the NFC-e menu's batch, the corrections' new issue) asks nobody and shows
// nothing: each message goes to the activity log and is answered as nobody answers (a question
// "NAO"), for as long as this lives.
class MensagensSemAtendente : public MessageService
{
public:
    QString show(const MessageRequest& pedido) override
    {
        GravarLog(OperacaoDoLog(pedido.text), pedido.title + ": " + pedido.text);
        return MessageService::defaultAnswer(pedido, QStringLiteral("NAO"));
    }

private:
    // The refusals the shop looks for under an operation of their own; the rest go under the batch's.
    static QString OperacaoDoLog(const QString& texto)
    {
        static const struct
        {
            const char *trecho, *operacao;
        } proprias[] = {{", o código CRT deve ser 1 para empresa (", "NFCe Codigo CRT"}};
        for (const auto& p : proprias)
            if (texto.contains(QString::fromUtf8(p.trecho)))
                return QString::fromUtf8(p.operacao);
        return QStringLiteral("NFC-e em lote");
    }
};

class EmissaoSemAtendente
{
public:
    explicit EmissaoSemAtendente(bool ativa)
    {
        // The message service is the program's one: only the main thread puts another in place.
        if (ativa && QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            anterior_ = MessageService::install(std::make_unique<MensagensSemAtendente>());
    }
    ~EmissaoSemAtendente()
    {
        if (anterior_)
            MessageService::install(std::move(anterior_));
    }
    EmissaoSemAtendente(const EmissaoSemAtendente&) = delete;
    EmissaoSemAtendente& operator=(const EmissaoSemAtendente&) = delete;

private:
    std::unique_ptr<MessageService> anterior_;
};

} // namespace

int& TentativasCorrecaoNFCe()
{
    static int tentativas = 0;
    return tentativas;
}

// The captions the cash desk's issue shows on its way, for its progress gauge.
constexpr int PassosEmissaoCaixaNFCe = 13;

ResultadoEnvioNFCe GerarNFCe(const QString& empresa, const QString& numero, bool interativo,
                             const QString& cpfDigitado, double troco,
                             const QHash<QString, QString>& autorizacoesCartao)
{
    const EmissaoSemAtendente semAtendente(!interativo);
    // No background re-send starts while this issue runs (its progress window lets the program's
    // timers tick): it would take this sale's row, pending before its note is even stored.
    const BloqueioReenvioNFCe semReenvio;
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    ctx = {};
    ctx.EmissaoInterativa = interativo;
    const QString tabela = TabelaDocumentoNFCe(numero);
    const QString cliente =
        PrimeiroCampoSql("select cliente from " + tabela + " where empresa=" + ColocarAspas(empresa) +
                             " and numero=" + ColocarAspas(numero),
                         &QvDbGlobal().Rede)
            .trimmed();

    // The component of the company (it reads the sale's recorded note), then the sale itself.
    PrepararComponenteNFCe(empresa, numero, {cliente, cpfDigitado});
    ctx.EmissaoInterativa = interativo;
    DocumentoNFCe doc;
    if (CarregarDocumentoNFCe(doc, empresa, numero, cliente, "recno", {cliente, cpfDigitado}) !=
        CargaNFCe::Carregada)
        return {};
    CodigoNumericoDaNotaGravada(doc);

    PedidoEnvioNFCe pedido;
    pedido.Orientada = !interativo;
    pedido.RefazerNotaRecusada = true;
    pedido.CancelarDenegada = false;
    pedido.EmissaoDoCaixa = true;
    pedido.Fechamento.Observacao = doc.Observacoes.join("\r\n");
    pedido.Fechamento.Troco = troco;
    pedido.Fechamento.AutorizacoesCartao = autorizacoesCartao;
    // The cashier follows the note's steps in the progress window, closed however the issue ends.
    struct ProgressoCaixa
    {
        bool aberto;
        ~ProgressoCaixa()
        {
            if (aberto)
                MostrarProgresso(QStringLiteral("fechar"), {}, 0, 0, 0);
        }
    } progresso{interativo};
    if (interativo) {
        // A gauge of the steps (each caption moves it on).
        MostrarProgresso(QStringLiteral("NFce"), QStringLiteral("Gerando NFCe..."), 0, PassosEmissaoCaixaNFCe,
                         0);
        pedido.Fechamento.Progresso = [](const QString& passo) {
            MostrarProgresso(QStringLiteral("NFce"), passo, 0, PassosEmissaoCaixaNFCe, 0);
        };
    }
    ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido);
    // The common end of a send, offline or normal: SEFAZ's last reply kept as temp.xml.
    if (r.Desfecho == DesfechoEnvioNFCe::Registrada || r.Desfecho == DesfechoEnvioNFCe::Falhou)
        SalvarXmlTemporario({r.Resposta}, interativo);

    if (!r.Erro.isEmpty() && r.Situacao != DanfeAutorizado) {
        const QString codigo = CodigoItemRejeitadoNFCe(r.Erro);
        ResultadoEnvioNFCe corrigida;
        if (CorrigirRejeicao(doc, r.Erro, codigo, corrigida, cpfDigitado, troco, autorizacoesCartao))
            return corrigida;
        if (interativo && !codigo.isEmpty())
            AvisarErroItemNFCe(codigo, r.Erro);
    }
    return r;
}

ResultadoEnvioNFCe EmitirNFCeVenda(const QString& empresa, const QString& numero, const QString& cpfDigitado,
                                   double troco, const QHash<QString, QString>& autorizacoesCartao)
{
    TentativasCorrecaoNFCe() = 0;
    try {
        return GerarNFCe(empresa, numero, true, cpfDigitado, troco, autorizacoesCartao);
    } catch (const std::exception& e) {
        // The sale stays posted; its number tells the cashier which one to issue again.
        MostrarProgresso(QStringLiteral("fechar"), {}, 0, 0, 0);
        MostrarMensagem(
            "Erro ao tentar gerar NFC-e, verifique e volte a tentar o número da venda gerada é [" + numero +
                "] : \r\n" + TextoErroNFCe(e),
            "Atenção", "OK", {.cor = Vermelho});
    }
    return {};
}
