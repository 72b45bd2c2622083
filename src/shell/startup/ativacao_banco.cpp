// The database activation of the global-state form: it runs inside the first change of an
// identity text during start-up, while the splash is showing.
#include "core/config/settings_files.h"
#include "core/db/local_server.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/ui/silent_abort.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"
#include "shell/startup/configuracao_mysql.h"
#include "shell/startup/edition_theme.h"
#include "shell/startup/marketing.h"
#include "shell/startup/variaveis.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

void TVariaveis::SistemaAtivoChange()
{
    if (AtivacaoFeita)
        return;
    AtivacaoFeita = true;
    RotinaMySql();
    AplicarTemaEdicao(*this);
    LegendaInicio = LegendaMarketingAtual();
    CriarBotoesFaltantes();
}

void TVariaveis::RotinaMySql()
{
    // The splash names each step of the own server's start while the user waits for it.
    AvisoServidorLocal anterior = DefinirAvisoServidorLocal([](const QString& etapa) {
        LegendaMarketing(" " + etapa);
        Bombear();
    });
    const auto restaurar = qScopeGuard([&anterior] { DefinirAvisoServidorLocal(std::move(anterior)); });
    TQvDb& db = QvDbGlobal();
    db.Tmp.database = NomeBancoTemporario();
    db.Local.database = NomeBancoDados();
    db.Rede.database = NomeBancoDados();

    const bool lidaAntes = ConfiguracaoRedeLida;
    ConferirArquivosConfiguracao();
    if (!ExisteNivaroIni())
        AbrirConfiguracaoBanco("EDICAO");

    if (ConfiguracaoRedeLida) {
        // The set-up dialog of a first start reads the settings it saved and starts the server;
        // the connections still get their activation (the shared scratch database's among them),
        // as at every later start. Settings read by an earlier run change nothing.
        if (!lidaAntes)
            AtivaBancoSql();
        return;
    }
    if (MySqlInstalado()) {
        // Nothing starts the installation's own server when the machine boots, as the
        // operating system does with a service: the program starts it before it connects.
        ApontarServidorLocal();
        IniciarServicoMySql();
        LerConfiguracaoRede("Rotina my sql");
        AtivaBancoSql();
    } else {
        InstalarMySql(false);
    }
    if (ConfiguracaoRedeLida)
        return;
    InstalarServicoMySql();
    IniciarServicoMySql();
    if (ConfiguracaoRedeLida)
        return;
    LerConfiguracaoRede("Rotina my sql 2");
    if (!ConfiguracaoRedeLida) {
        TConfiguracaoMySql aviso;
        aviso.AtivacaoMySql(); // ends the program
        return;
    }
    AtivaBancoSql();
}

void TVariaveis::ConferirArquivosConfiguracao()
{
    // A damaged nivaro.ini is kept aside and the set-up dialog asks again where the data lives.
    if (const QString problema = ProblemaNivaroIni(); !problema.isEmpty()) {
        PorDeLadoIni("nivaro.ini");
        MostrarMensagem(problema + "\r\n\r\nO arquivo foi guardado como nivaro.ini.invalido e a Tela de " +
                            "Configuração será aberta para refazê-lo.",
                        "Atenção (nivaro.ini) !!!", "OK", {.cor = Vermelho});
    }
    // The database login is a technician's setting: the program does not guess it.
    if (const QString problema = ProblemaGenSqlIni(); !problema.isEmpty()) {
        MostrarMensagem(problema + "\r\n\r\nCorrija ou apague o arquivo gensql.ini e execute o sistema " +
                            "outra vez. O sistema será encerrado.",
                        "Atenção (gensql.ini) !!!", "OK", {.cor = Vermelho});
        FatalStop::now(0);
    }
}

void TVariaveis::AtivaBancoSql()
{
    TQvDb& db = QvDbGlobal();
    LegendaMarketing(" Nivaro Software Company - Senha " + VersaoSistema);
    Bombear();
    LerMotorTabelas();
    UnidadeMySql = PastaBaseMySql();
    if (UnidadeMySql.isEmpty())
        UnidadeMySql = UnidadeSistema;
    AvancarAndamento();
    Bombear();

    if (ExisteNivaroIni()) {
        db.CarregaSenha();
        AvancarAndamento();
        ConectarServidorRede();
    } else {
        AbrirConfiguracaoBanco("EDICAO");
        db.CarregaSenha();
        AvancarAndamento();
        ConectarServidorRede();
        db.Local.disconnect();
        db.Local.database = NomeBancoDados();
        db.Local.hostName = "localhost";
        db.Local.user = "root";
    }

    if (!ConsultarServidor(&db.Rede, "versao").isEmpty()) {
        AvancarAndamento();
        Bombear();
    }

    AtivaSqlClient();
    AvancarAndamento();
    Bombear();

    // The screens' background until an edition's theme gives its own.
    DegradeePadrao = ImagemTema("DegradeeAzul");

    LegendaMarketing(" Nivaro Software Company - Impressora " + VersaoSistema);
    Bombear();
    // The printer current at start-up (this user's default) is kept by name: the counter's and
    // the quote's templates print on it again after a receipt went elsewhere.
    GuardarNomeImpressoraAtual();
    AvancarAndamento();
    Bombear();

    QDir::setCurrent(PastaPrograma());
    if (CodigoMaquina.isEmpty())
        CodigoMaquina = "a0";
    AvancarAndamento();
    Bombear();
}
