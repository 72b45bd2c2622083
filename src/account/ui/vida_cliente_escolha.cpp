// The account as the selling screens' customer chooser: the first confirmation of a customer
// shows its account, the next one checks its limit, arrears, credit and activity and hands it
// back.

#include "account/ui/vida_cliente.h"

#include "finance/ganchos_financeiro.h"

#include "core/business/credito_cliente.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

TVidaCliente::ResultadoEscolha TVidaCliente::VidaMostrarEscolha(const QString& cliente,
                                                                const QString& empresa,
                                                                const QString& nomeSemDebitos,
                                                                const QString& tipo, const QString& origem)
{
    // Owned here, so the window goes however the wait ends.
    const auto tela = std::make_unique<TVidaCliente>();
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    tela->empresa_ = empresa;
    tela->nomeSemDebitos_ = nomeSemDebitos;
    tela->origem_ = origem.toLower();
    if (tipo == "P") {
        tela->tabela_ = "clipot";
        tela->LbFantasia->setText("Cliente Potencial");
    }
    const QString nome = cliente.trimmed();
    tela->EdCliente->setText(nome);
    // The focus mode: the Zuzuverida modules' inclusion starts on the CNPJ; otherwise the
    // phone-search mode, by the shop's option or for a delivery looking its customer up.
    if (EstadoVariaveis().NomeModulo.contains("Zuzuverida", Qt::CaseInsensitive) &&
        tela->origem_ == "parlenkincluir")
        tela->focarCnpj_ = true;
    else if (ConfigAtiva("vidaclientebuscatelefone") || tela->origem_ == "delivery")
        tela->ModoBuscaTelefone();
    tela->ListarClientes(nome);
    // A name found whole shows its account at once; the caller's default customer does not.
    if (!nome.isEmpty() && nome.toUpper() != nomeSemDebitos.trimmed().toUpper() &&
        MaiusculasSql(tela->ClienteDaLinha()) == MaiusculasSql(nome)) {
        tela->preencherListaClientes(
            ClientesComecando(QvDbGlobal().Rede, tela->listaClientes(), "fantasia", nome, 0));
        // A customer of another type than the shop shows is told, and its account stays hidden.
        try {
            if (!tela->tipoForaDoPerfil())
                tela->EscolherCliente(tela->ClienteDaLinha());
        } catch (const SilentAbort&) {
        }
    }
    tela->setWindowModality(Qt::ApplicationModal);
    tela->show();
    tela->abrirPaginaAnimal();
    // No account shown: the typing starts in the search box of the focus mode.
    if (!tela->contaVisivel())
        tela->focarBusca();
    DialogService::current().waitUntilClosed(*tela);
    return {tela->escolha_, tela->liberado_};
}

QString TVidaCliente::VidaMostrar(const QString& cliente, const QString& empresa)
{
    return VidaMostrarEscolha(cliente, empresa, {}, {}, {}).escolha.Fantasia;
}

void TVidaCliente::recusarAtividadeBloqueada(const ClienteDaConta& c)
{
    const QString bloqueio = Settings().text("AtividadeBloqueio").trimmed();
    if (!bloqueio.isEmpty() && bloqueio == c.atividade.trimmed())
        MostrarMensagem(NomeUsuario +
                            ", este cliente está com Atividade Bloqueada na Configuração, não será possível "
                            "efetivar Transação !!!",
                        "Atenção...", "ERRO", {.cor = Vermelho, .foco = DbgDebitos});
}

void TVidaCliente::sairSemEscolha()
{
    escolha_ = {};
}

void TVidaCliente::SairClick()
{
    sairSemEscolha();
    close();
}

void TVidaCliente::SigaClienteClick()
{
    Connection& rede = QvDbGlobal().Rede;
    const QString nome = EdCliente->text().trimmed();
    // The list's customer must have the type the shop requires, before anything else.
    if (tipoForaDoPerfil())
        return;
    liberado_ = "T";
    if (nome.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", o [" + LbFantasia->text() + "] não pode ficar em Branco.", "Atenção",
                        "OK", {.foco = EdCliente});
        return;
    }
    ClienteDaConta c;
    if (!LerClienteDaConta(rede, tabela_, nome, c)) {
        // Registering a customer not found.
        sairSemEscolha();
        if (!TemDireito("AeiIncluirCliente", false)) {
            MostrarMensagem(NomeUsuario + ", [" + LbFantasia->text() + "] [" + nome + "] não Encontrado !!!",
                            "Atenção", "ERRO", {.cor = Vermelho, .foco = EdCliente});
            return;
        }
        if (MostrarMensagem(NomeUsuario + ", [" + LbFantasia->text() + "] [" + nome +
                                "] não Encontrado. Deseja Cadastra-lo ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return;
        // A prospect is registered in the prospects' registry, a customer in the customers'.
        showMinimized();
        if (tabela_ == "clipot")
            abrirCadastroPotencial(nome);
        else
            FinanceiroEditarCliente(nome, empresa_, {}, CpfCliente->text());
        showMaximized();
        if (!LerClienteDaConta(rede, tabela_, nome, c)) {
            EdCliente->setFocus();
            return;
        }
        // A customer registered with a blocked activity is refused as any other.
        if (tabela_ == "cliente")
            recusarAtividadeBloqueada(c);
        escolha_ = EscolhidoDaConta(c, tabela_, {});
        close();
        return;
    }
    const QString tipoExigido = Settings().text("VidaExibirTipoCliente").trimmed();
    if (!tipoExigido.isEmpty() && c.tipocli.trimmed() != tipoExigido) {
        MostrarMensagem(NomeUsuario + ", [" + LbFantasia->text() + "] fora do perfil da configuração !!!",
                        "Atenção", "OK", {.foco = EdCliente});
        return;
    }
    // The first confirmation of a customer only shows its account; the next one chooses.
    if (!contaVisivel() || c.fantasia != fantasia_) {
        EscolherCliente(c.fantasia);
        return;
    }
    if (c.limite < 0) {
        escolha_ = {};
        liberado_ = "F";
        MostrarMensagem(NomeUsuario + ", não é possível fazer Vendas para este [" + LbFantasia->text() +
                            "] pois ele está com limite de Crédito Negativo !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    const AtrasoCliente atraso = ChecarAtrasoCliente(
        rede, c.fantasia, c.diasBloqueio, int(Settings().integer("DiasAtrasoBloqueio")), DataHoje());
    if (atraso.tipo != AtrasoCliente::Nenhum) {
        MostrarMensagem(NomeUsuario + MensagemAtrasoCliente(atraso, c.fantasia, DireitoLiberacaoCliente),
                        "Cliente em Débito !!!", "OK", {.cor = Amarelo});
        const QString chave =
            atraso.tipo == AtrasoCliente::FundosPerdidos ? "Supervisor" : DireitoLiberacaoCliente;
        if (!liberar("Liberação de Cliente", chave, DetalheAtrasoCliente(atraso, c.fantasia))) {
            liberado_ = "F";
            return;
        }
    }
    liberado_ = "T";
    if (LimiteEstourado(origem_, c.limite, aberto_)) {
        MostrarMensagem(NomeUsuario + MensagemLimiteEstourado(c.fantasia), "Limite Excedido !!!", "OK",
                        {.cor = Vermelho});
        if (ConfigAtiva("vidasenhacredito") ||
            !liberar("Liberação de Limite de crédito", "caixaliberalimite",
                     "Liberada venda com limite de crédito estourado cliente " + c.fantasia)) {
            liberado_ = "F";
            return;
        }
    }
    // The selling screens show the credit left as the account showed it.
    SaldoCreditoMostrado = SaldoDisponivel->text().trimmed();
    recusarAtividadeBloqueada(c);
    LimiteCreditoTexto = QString::number(c.limite, 'f', 2);
    escolha_ = EscolhidoDaConta(c, tabela_, SaldoDisponivel->text().trimmed());
    // The selling screens show the chosen customer's picture.
    QImage foto;
    if (!c.foto.isEmpty())
        foto.loadFromData(c.foto.toLatin1());
    EstadoVariaveis().ImagemCliente = foto;
    if (Paginas->currentIndex() == PaginaAnimal && DbgPetAnimal->currentRow() >= 0 &&
        DbgPetAnimal->item(DbgPetAnimal->currentRow(), 0))
        escolha_.NomeAnimal = DbgPetAnimal->item(DbgPetAnimal->currentRow(), 0)->text();
    close();
}
