/*
 * Frames a user's session in a module: it fills the program-wide settings, opens and closes the
 * messenger, and at the end records the log-off in `usuario` and runs or offers the backups.
 * Screens are reached through the callbacks held by JanelasDaSessao, each tested before it is
 * called because calling an empty std::function throws. The `usuario` rows tie these routines to
 * TQvTempo, whose minute tick refreshes the activity time that LiberarUsuariosInativos compares
 * with the server clock.
 */
#include "core/session/login_routines.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_repair.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

#include <QFile>

JanelasSessao& JanelasDaSessao()
{
    static JanelasSessao janelas;
    return janelas;
}

QString ArquivoModuloEmUso()
{
    QString modulo = EstadoVariaveis().NomeModulo;
    modulo.remove(' ');
    return CaminhoSistema(modulo.toLower() + ".txt");
}

void CarregarConfiguracoes()
{
    TEstadoVariaveis& v = EstadoVariaveis();
    v.SetConfiguracaoLocal();
    CarregarConfiguracaoGrupo("todos");
    CarregarConfiguracaoGrupo("fiscal");

    // The first word found in the module's name decides its own group.
    const QString& modulo = v.NomeModulo;
    if (modulo.contains("Financeiro"))
        Settings().set("producaoprojeto", ConfigAtiva("producaoprojeto"));
    else {
        static const struct
        {
            const char* palavra;
            const char* grupo;
        } grupos[] = {
            {"Produção", "producao"}, {"Caixa", "caixa"}, {"Ótica", "caixa"},       {"Zefra", "caixa"},
            {"Tarvel", "tarvel"},     {"Pet", "pet"},     {"Zuzuverida", "nivaro"},
        };
        for (const auto& g : grupos)
            if (modulo.contains(QString::fromUtf8(g.palavra))) {
                CarregarConfiguracaoGrupo(QString::fromUtf8(g.grupo));
                break;
            }
    }
    v.SetConfiguracaoGlobal();
}

void AbrirMensageiro()
{
    if (EstadoVariaveis().NomeModulo.contains("Dolmex"))
        return;
    if (QFile::exists(PastaPrograma() + "/noxq.ini") || !Settings().flag("TroperAtivo"))
        return;
    const auto& abrir = JanelasDaSessao().abrirMensageiro;
    if (!abrir) {
        FuncaoIndisponivel("Mensageiro");
        return;
    }
    // When no window opened, the alert countdown is not started and the stored alerts stay as they
    // are.
    if (!abrir())
        return;
    if (QvTempo)
        QvTempo->TempoAlerta.start();
    // Alerts of calls already answered would show again. They are kept on the shop's database,
    // where the schema makes them: a workstation's own database has no such table, and emptying
    // it there would leave them all in place.
    Connection* rede = &QvDbGlobal().Rede;
    // The alert table is one per machine: a machine code of 07 gives troperalerta07. It is emptied
    // when it exists and created when it does not. While atendcli has no rows, neither step runs.
    if (!TabelaVazia("atendcli", "recno", {}, rede)) {
        const QString alertas = "troperalerta" + CodigoMaquina;
        if (ExisteArquivoMySql(rede, "select recno from " + alertas + " limit 0"))
            ExecutaSql("delete from " + alertas, rede);
        else
            ReparoTabelas::atual().CriarTabelaAusente(alertas, "rede");
    }
}

bool TrazerMensageiro()
{
    const auto& trazer = JanelasDaSessao().trazerMensageiro;
    return trazer && trazer();
}

void FecharMensageiro()
{
    if (!Settings().flag("TroperAtivo"))
        return;
    if (const auto& fechar = JanelasDaSessao().fecharMensageiro)
        fechar();
}

// The row is found by user and module together, so `modulo` must be the same trimmed name that
// TmUsuarioTimer matches on. Setting dataatividade to null also takes the row out of reach of
// LiberarUsuariosInativos, which looks at rows where it is set.
void RegistrarSaidaUsuario(const QString& modulo)
{
    QFile::remove(ArquivoModuloEmUso());
    ExecutaSql("update usuario set dataatividade=null,logoff=" + DataHoraSql(DataHoraServidorTexto) + "," +
                   "parada=" + "'N'" + " where " + "usuario=" + ColocarAspas(NomeUsuario) +
                   " and sistema=" + ColocarAspas(modulo),
               &QvDbGlobal().Rede, true);
}

void LiberarUsuariosInativos()
{
    // 0.0021 of a day is 0.0021 * 86400 = 181.44 seconds: at a server time of 12:10:00, rows last
    // active before 12:06:58 are logged off.
    const QDateTime limite =
        DataHoraServidorValor.addMSecs(-qint64(LimiteInatividadeDias * 24 * 60 * 60 * 1000));
    ExecutaSql("update usuario set logoff=" + DataHoraSql(DataHoraServidorTexto) + "," +
                   "dataatividade=null," + "parada=" + "'N'" + " where " + "dataatividade is not null and " +
                   "dataatividade<" + DataHoraSql(limite.toString("dd/MM/yyyy hh:mm:ss")),
               &QvDbGlobal().Rede, false);
}

void EncerrarSistema()
{
    QFile::remove(ArquivoModuloEmUso());
    // The value "S" skips both the automatic backup and the question about an external one; the
    // clock stop and the log-off below still run.
    if (ModuloAuxiliar != "S") {
        const auto& backup = JanelasDaSessao().backupGenerico;
        if (Settings().flag("backupautomatico")) {
            if (backup)
                backup(3, "Backup Automático de Arquivos", PastaPrograma());
            else
                FuncaoIndisponivel("Backup Automático de Arquivos");
        }
        PerguntarBackupExterno();
    }
    // The clock's tick can start a scheduled backup, so it is stopped before the log-off is
    // recorded.
    if (QvTempo)
        QvTempo->TmRelogio.stop();
    RegistrarSaidaUsuario(EstadoVariaveis().NomeModulo.trimmed());
}

void PerguntarBackupExterno()
{
    OpcoesMensagem o;
    o.cor = Vermelho;
    const QString resposta = MostrarMensagem(
        "A Nivaro recomenda que seja feito Backup também fora do micro em Pen Drive ou Hd "
        "externo ou CD, crie uma pasta para cada dia da semana, se você usa o Sistema em rede o "
        "Backup tem que ser feito pelo Servidor de Dados !!!, Gostaria de fazer backup para "
        "fora do computador Agora ?",
        "Responda-me", "?", o);
    const auto& backup = JanelasDaSessao().backupGenerico;
    if (resposta != "SIM")
        return;
    if (backup)
        backup(1, "Backup de Arquivos", PastaPrograma());
    else
        FuncaoIndisponivel("Backup de Arquivos");
}
