#include "tef/ui/pagamento_tef.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "schema/declaracao_tabela.h"
#include "tef/engine/tef_gerenciador.h"
#include "tef/operacao_tef.h"
#include "tef/ui/tef_nao_fiscal.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <memory>

namespace {

void AvisoTef(const QString& texto)
{
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(texto, "Atenção", "OK", opcoes);
}

bool PerguntaTef(const QString& texto)
{
    OpcoesMensagem opcoes;
    opcoes.cor = Amarelo;
    return MostrarMensagem(texto, "Responda-me", "?", opcoes) == "SIM";
}

// `teftemp` empty, as the schema declares it.
void RecriarTefTemp()
{
    ExecutaSqlLocal("drop TABLE IF EXISTS teftemp");
    for (const RotinaCriacao& rotina : RotinasDocumentos())
        if (QString(rotina.nome) == "CriaTefTemp")
            rotina(&QvDbGlobal().Local);
}

bool FormaDeCartao(const QString& forma)
{
    return !BuscarCampo("formapag", nullptr, "Descricao", forma, "TefRedeCartao").trimmed().isEmpty();
}

void PreencherCabecalho(OperacaoTef& op, const QString& empresa)
{
    Dataset ds(ConexaoRede());
    if (!AbrirSql(ds, ConexaoRede(),
                  "select fantasia,endereco,numero,cidade,cnpj from empresa where descricao=" +
                      ColocarAspas(empresa)) ||
        ds.isEmpty())
        return;
    op.CabecalhoNome = RemoverAcentos(TextoCampo(ds, "fantasia").left(39).trimmed());
    op.CabecalhoEndereco = RemoverAcentos(TextoCampo(ds, "endereco") + "," + TextoCampo(ds, "numero") + " " +
                                          TextoCampo(ds, "cidade"));
    op.CabecalhoCnpj = TextoCampo(ds, "cnpj");
}

// The card slots of this machine's checkout record, in slot order.
void LerCartoes(OperacaoTef& op, const QString& formaPagamento1)
{
    Dataset ds(&QvDbGlobal().Local);
    QString campos = "Pagamento1";
    for (int n = 2; n <= 12; ++n)
        campos += ",Pagamento" + QString::number(n);
    for (int n = 2; n <= 12; ++n)
        campos += ",forma" + QString::number(n);
    if (!AbrirSql(ds, &QvDbGlobal().Local,
                  "select " + campos + " from cfbalcao" + CodigoMaquina + " limit 0,1") ||
        ds.isEmpty())
        return;
    Dinheiro total;
    for (int n = 1; n <= 12; ++n) {
        const QString forma = n == 1 ? formaPagamento1 : TextoCampo(ds, "forma" + QString::number(n));
        if (forma.trimmed().isEmpty() || !FormaDeCartao(forma.trimmed()))
            continue;
        const QString valor = TextoCampo(ds, "Pagamento" + QString::number(n));
        total += Dinheiro::deDouble(TextoParaValorTef(valor));
        op.EdtTotalGeral = QString::number(total.emCentavos().paraDouble(), 'f', 2);
        op.ListaCartoes << forma + ";" + valor;
    }
}

// `adiar`: the approved cards stay pending for the sale's posting (CartoesVendaTef), else the
// engine confirms and prints them when the last one is approved.
bool PagarCartoes(OperacaoTef& op, const QString& empresa, const QString& numero, const QString& origem,
                  const QString& formaPagamento1, bool& formularioExibido, bool adiar)
{
    formularioExibido = false;
    RecriarTefTemp();
    op.ListaCartoes.clear();
    if (Settings().flag("tefcabecalhovia"))
        PreencherCabecalho(op, empresa);
    const QString quem = origem.toUpper();
    if (quem == "CAIXA" || quem == "GOURMET")
        LerCartoes(op, formaPagamento1);
    if (op.ListaCartoes.isEmpty())
        return true;
    formularioExibido = true;
    op.ExibirPainel();
    op.InicializarTefConfigurado();
    // Rows written while the gateway started (an earlier sale's transaction confirmed then) are
    // not this sale's cards.
    qint64 ultimaLinhaAnterior = 0;
    {
        Dataset anteriores(&QvDbGlobal().Local);
        if (AbrirSql(anteriores, &QvDbGlobal().Local, "select coalesce(max(recno),0) as n from teftemp") &&
            !anteriores.isEmpty())
            ultimaLinhaAnterior = TextoParaInteiro(TextoCampo(anteriores, "n"));
    }
    op.NumeroVenda = numero;
    const QStringList cartoes = op.ListaCartoes;
    if (adiar && op.ZEDiTEFD1.RespostasPendentes.Count() == 0)
        op.ZEDiTEFD1.SetAutoFinalizarCupom(false);
    op.ZEDiTEFD1.RetemAprovacoes = adiar;
    const auto semRetencao = qScopeGuard([&op] { op.ZEDiTEFD1.RetemAprovacoes = false; });
    if (op.ZEDiTEFD1.Inicializado()) {
        for (const QString& cartao : cartoes) {
            const QString descricao = cartao.section(';', 0, 0).trimmed();
            const QString textoValor = cartao.section(';', 1).trimmed();
            const double valor = TextoParaValorTef(textoValor);
            const QString valorMostrado = QString::number(valor, 'f', 2);
            op.AdicionarMemo("Enviando Solicitação " + valorMostrado);
            bool pago = false;
            while (!pago) {
                bool abandonar = false;
                try {
                    op.IniciarOperacao();
                    op.ValorCartaoAtual = valor;
                    const auto fim = qScopeGuard([&op] { op.ValorCartaoAtual = 0; });
                    pago = op.ZEDiTEFD1.CRT(valor, descricao, {}, 0);
                    if (!pago) {
                        if (PerguntaTef(NomeUsuario + ", houve problemas para realizar a transação! " +
                                        "deseja passar novamente [" + valorMostrado + "] ?"))
                            op.AdicionarMemo("Problemas para autorizar verifique " + valorMostrado);
                        else
                            abandonar = true;
                    }
                } catch (const std::exception& e) {
                    AvisoTef(QString::fromStdString(e.what()));
                    abandonar = PerguntaTef(NomeUsuario + ", deseja abandonar o processo?");
                }
                if (abandonar) {
                    // Held cards are undone by the sale that held them, which says so.
                    if (!adiar)
                        AvisoTef(NomeUsuario + ", o processo será abortado, nesse momento será necessário " +
                                 "chamar as funções administrativas para realizar o cancelamento se for "
                                 "necessário!");
                    op.ListaCartoes.clear();
                    return false;
                }
            }
            op.MostrarSaldoRestante();
        }
    }
    if (adiar) {
        TZEDiTEFDRespostasPendentes& pendentes = op.ZEDiTEFD1.RespostasPendentes;
        if (pendentes.Count() < cartoes.size()) {
            AvisoTef(NomeUsuario + ", ainda existem valores a passar, verifique!");
            return false;
        }
        // Each approved card, in approval order, is its slot's: the posting reads its NSU by the
        // form of payment. The sale's cards are written all or none: a row that fails fails the
        // payment (its cards are then undone) rather than post a card without its NSU.
        RunInTransaction(QvDbGlobal().Local, [&] {
            for (int n = 0; n < pendentes.Count() && n < cartoes.size(); ++n) {
                const TZEDiTEFDResp& r = pendentes[n];
                ExecutaSqlLocal(
                    "insert into teftemp ( valor,formapagamento,rede,datahora,numerodocumento) value(  " +
                    ValorSql(r.ValorTotal) + "," + ColocarAspas(cartoes.at(n).section(';', 0, 0)) + "," +
                    ColocarAspas(r.Rede) + "," +
                    DataHoraSql(QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss")) + "," +
                    ColocarAspas(r.NSU) + ")");
            }
        });
        op.TefTempGravado = true;
        op.ListaCartoes.clear();
        return true;
    }
    // Every card confirmed counts as paid, with or without receipt lines: the transactions are
    // in `teftemp` either way.
    int confirmadas = 0;
    {
        Dataset contagem(&QvDbGlobal().Local);
        if (AbrirSql(contagem, &QvDbGlobal().Local,
                     "select count(*) as n from teftemp where recno>" +
                         QString::number(ultimaLinhaAnterior)) &&
            !contagem.isEmpty())
            confirmadas = int(TextoParaInteiro(TextoCampo(contagem, "n")));
    }
    const bool pagoSemComprovante =
        confirmadas >= cartoes.size() && op.ZEDiTEFD1.RespostasPendentes.Count() == 0;
    if (TextoParaValorTef(op.EdtTotalGeral) > 0 && !pagoSemComprovante) {
        AvisoTef(NomeUsuario + ", ainda existem valores a passar, verifique!");
        return false;
    }
    // Each row gets the form of payment of its own card; rows beyond the cards (an earlier
    // sale's transaction confirmed at start-up) keep their network name.
    Dataset ds(&QvDbGlobal().Local);
    if (AbrirSql(ds, &QvDbGlobal().Local,
                 "select recno from teftemp where recno>" + QString::number(ultimaLinhaAnterior) +
                     " order by recno")) {
        QList<qint64> linhas;
        for (ds.first(); !ds.eof() && linhas.size() < cartoes.size(); ds.next())
            linhas << TextoParaInteiro(TextoCampo(ds, "recno"));
        RunInTransaction(QvDbGlobal().Local, [&] {
            for (qsizetype n = 0; n < linhas.size(); ++n)
                ExecutaSqlLocal(
                    "update teftemp set formapagamento=" + ColocarAspas(cartoes.at(n).section(';', 0, 0)) +
                    " where recno=" + QString::number(linhas.at(n)));
        });
    }
    op.ListaCartoes.clear();
    return true;
}

} // namespace

bool PagarCartoesDaVenda(OperacaoTef& op, const QString& empresa, const QString& numero,
                         const QString& origem, const QString& formaPagamento1, bool& formularioExibido)
{
    return PagarCartoes(op, empresa, numero, origem, formaPagamento1, formularioExibido, false);
}

CartoesVendaTef::CartoesVendaTef(QWidget* chamador) : formulario_(std::make_unique<TTefNaoFiscal>(chamador))
{}

CartoesVendaTef::~CartoesVendaTef()
{
    if (!pendente_)
        return;
    try {
        Desfazer(NomeUsuario + ", a venda não foi finalizada.");
    } catch (const std::exception& e) {
        GravarLog("TEF-Exception", QString::fromStdString(e.what()));
    }
}

OperacaoTef& CartoesVendaTef::Operacao()
{
    return formulario_->Operacao();
}

bool CartoesVendaTef::Aprovar(const QString& empresa, const QString& numero, const QString& origem,
                              const QString& formaPagamento1)
{
    bool exibido = false;
    bool pago = false;
    try {
        pago = PagarCartoes(Operacao(), empresa, numero, origem, formaPagamento1, exibido, true);
    } catch (const std::exception& e) {
        Operacao().TrataErros(QString::fromStdString(e.what()));
    }
    pendente_ = Operacao().ZEDiTEFD1.RespostasPendentes.Count() > 0;
    if (!pago && pendente_)
        Desfazer(NomeUsuario + ", o pagamento com cartão não foi concluído.");
    return pago;
}

bool CartoesVendaTef::Confirmar()
{
    if (!pendente_)
        return true;
    pendente_ = false;
    TZEDiTEFD& tef = Operacao().ZEDiTEFD1;
    // The sale has posted: from here a start that finds these cards pending settles them as
    // the gateway settles any card, no longer as cards of a sale never recorded.
    for (int i = 0; i < tef.RespostasPendentes.Count(); ++i) {
        TZEDiTEFDResp& r = tef.RespostasPendentes[i];
        r.SetAprovacaoRetida(false);
        if (!r.ArqBackup.isEmpty() && QFile::exists(r.ArqBackup))
            r.Conteudo.GravarArquivo(r.ArqBackup, true);
    }
    bool ok = true;
    try {
        tef.FinalizarCupom(false);
        tef.ImprimirTransacoesPendentes();
    } catch (const std::exception& e) {
        ok = false;
        Operacao().TrataErros(QString::fromStdString(e.what()));
    }
    // What the engine could not settle is left to the next start, as an interrupted payment. An
    // approval never confirmed is undone there, so the sale's amount is not in the card; but a
    // gateway set to confirm what it finds pending charges it there, and the cashier who took
    // the amount some other way would have charged the customer twice.
    QStringList desfeitosDepois, confirmadosDepois;
    for (int i = 0; i < tef.RespostasPendentes.Count(); ++i) {
        const TZEDiTEFDResp& r = tef.RespostasPendentes[i];
        (Operacao().ConfirmaPendenteNoInicio(r) ? confirmadosDepois : desfeitosDepois)
            << "Rede: " + r.Rede + " NSU: " + r.NSU + " Valor: " + QString::number(r.ValorTotal, 'f', 2);
    }
    const QStringList naoConfirmados = desfeitosDepois + confirmadosDepois;
    if (!naoConfirmados.isEmpty()) {
        ok = false;
        tef.RespostasPendentes.Clear();
        GravarLog("TEF NÃO CONFIRMADO",
                  "Venda gravada com cartão não confirmado:\r\n" + naoConfirmados.join("\r\n"));
        if (!desfeitosDepois.isEmpty())
            AvisoTef(NomeUsuario + ", a venda foi gravada mas o cartão não foi confirmado no TEF:\r\n" +
                     desfeitosDepois.join("\r\n") +
                     "\r\nA transação será desfeita na próxima comunicação com o TEF: receba esse valor de "
                     "outra forma ou confira-a nas funções administrativas do TEF!");
        if (!confirmadosDepois.isEmpty())
            AvisoTef(NomeUsuario + ", a venda foi gravada mas o cartão não foi confirmado no TEF:\r\n" +
                     confirmadosDepois.join("\r\n") +
                     "\r\nA transação será confirmada na próxima comunicação com o TEF: não receba esse "
                     "valor de outra forma; confira-a nas funções administrativas do TEF!");
    } else if (!ok) {
        AvisoTef(NomeUsuario + ", a venda foi gravada mas a confirmação do cartão não terminou: confira a " +
                 "transação nas funções administrativas do TEF!");
    }
    encerrar();
    return ok;
}

void CartoesVendaTef::Desfazer(const QString& motivo)
{
    if (!pendente_) {
        encerrar();
        return;
    }
    pendente_ = false;
    TZEDiTEFD& tef = Operacao().ZEDiTEFD1;
    // A card whose gateway takes no undo stays charged: the cashier is told so, never that it
    // was undone.
    QStringList cartoes, semDesfazimento;
    for (int i = 0; i < tef.RespostasPendentes.Count(); ++i) {
        const TZEDiTEFDResp& r = tef.RespostasPendentes[i];
        (tef.TEF(r.TipoGP).DesfazPagamentos() ? cartoes : semDesfazimento)
            << "Rede: " + r.Rede + " NSU: " + r.NSU + " Valor: " + QString::number(r.ValorTotal, 'f', 2);
    }
    GravarLog("TEF DESFAZIMENTO", motivo + "\r\n" + (cartoes + semDesfazimento).join("\r\n"));
    bool ok = true;
    try {
        try {
            tef.ComandarECF(opeCancelaCupom);
        } catch (const std::exception&) {
            // The non-fiscal document of the form has nothing to cancel on paper.
        }
        tef.CancelarTransacoesPendentes();
    } catch (const std::exception& e) {
        ok = false;
        Operacao().TrataErros(QString::fromStdString(e.what()));
    }
    ExecutaSqlLocal("delete from teftemp");
    Operacao().TefTempGravado = false;
    if (!ok)
        AvisoTef(motivo + "\r\nNão foi possível desfazer as transações com cartão desta venda:\r\n" +
                 (cartoes + semDesfazimento).join("\r\n") +
                 "\r\nCancele-as pelas funções administrativas do TEF!");
    else if (!cartoes.isEmpty())
        AvisoTef(motivo + "\r\nAs transações com cartão desta venda foram desfeitas:\r\n" +
                 cartoes.join("\r\n"));
    if (ok && !semDesfazimento.isEmpty())
        AvisoTef(motivo +
                 "\r\nO TEF não desfaz estas transações com cartão desta venda, que continuam "
                 "cobradas:\r\n" +
                 semDesfazimento.join("\r\n") + "\r\nCancele-as pelas funções administrativas do TEF!");
    encerrar();
}

void CartoesVendaTef::encerrar()
{
    formulario_.reset();
}

bool PagarVendaComTef(const QString& empresa, const QString& numero, const QString& origem, double,
                      QWidget* chamador, const QString& formaPagamento1)
{
    TTefNaoFiscal formulario(chamador);
    bool exibido = false;
    try {
        return PagarCartoesDaVenda(formulario.Operacao(), empresa, numero, origem, formaPagamento1, exibido);
    } catch (const std::exception& e) {
        // The form's handler of unexpected errors lives and dies with the form.
        formulario.Operacao().TrataErros(QString::fromStdString(e.what()));
        return false;
    }
}

bool ExecutarAdministrativo(OperacaoTef& op)
{
    op.InicializarTefConfigurado();
    op.IniciarOperacao();
    const bool ok = op.ZEDiTEFD1.ADM(TZEDiTEFDTipo(op.PosicaoGerenciador()));
    if (!ok)
        AvisoTef(NomeUsuario + ", Falha ao executar ADM!");
    return ok;
}

void ExecutarAdministrativoTef(QWidget* chamador)
{
    if (Settings().text("TipoTef").trimmed().isEmpty()) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", você precisa definir na configuração primeiro " +
                            "tipo de tef que está utilizando !!!",
                        "Falta Configuração", "OK", opcoes);
        return;
    }
    auto formulario = std::make_unique<TTefNaoFiscal>(chamador);
    // The form is not shown for the gateway's own functions, yet the caller gives up its place on
    // top all the same, or the gateway's questions would open beneath it.
    formulario->RebaixarChamador();
    try {
        ExecutarAdministrativo(formulario->Operacao());
    } catch (const std::exception& e) {
        // An administrative run broken off by an error leaves its form open, the log and the
        // error in view, for the operator to read and close; closing frees it.
        formulario->Operacao().TrataErros(QString::fromStdString(e.what()));
        formulario->setAttribute(Qt::WA_DeleteOnClose, true);
        formulario.release()->Exibir();
    }
}

void RegistrarJanelasTef()
{
    RegistrarJanela("TTefNaoFiscal.ExecutarAdministrativoTef", [] { ExecutarAdministrativoTef(nullptr); });
}
