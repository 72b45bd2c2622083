#include "support/zefra_test.h"

#include "admin/ui/cadastro_log.h"
#include "admin/ui/importar_txt_tela.h"
#include "admin/ui/tela_arquivamento.h"
#include "core/session/variaveis_estado.h"

#include <QApplication>
#include <QPointer>
#include <functional>

namespace {

class DireitosJanelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
};

// The utilities' screens that read the whole log, move periods of records or write over the
// registries ask their right themselves, however they are reached: without it the refusal is
// told and no window opens; with it (and only that one) the window opens.
TEST_F(DireitosJanelasTest, EachScreenOpensOnlyUnderItsOwnRight)
{
    const struct
    {
        const char* direito;
        std::function<bool()> abrir; // true when a window opened
    } casos[] = {
        {"verlog",
         [] {
             QPointer<TCadastroLog> tela = TCadastroLog::Abrir();
             const bool abriu = !tela.isNull();
             delete tela.data();
             return abriu;
         }},
        {"utilitarioarquivar",
         [] {
             TArquivamento::MostraArquivarAtivar("Enviar para Histórico");
             return ScriptedDialogs::program().windowsRun.contains("TArquivamento");
         }},
        {"utilitarioativar",
         [] {
             TArquivamento::MostraArquivarAtivar("Trazer do Histórico");
             return ScriptedDialogs::program().windowsRun.contains("TArquivamento");
         }},
        {"utilitarioimportartxt",
         [] {
             TImportarTxt::Abrir();
             return ScriptedDialogs::program().windowsRun.contains("TImportarTxt");
         }},
    };
    dialogos.closeUnexpected = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direito);
        // Another screen's right does not open this one.
        const QStringList outros =
            c.direito == QString("verlog") ? QStringList{"utilitarioarquivar"} : QStringList{"verlog"};
        for (const QStringList& direitos : {QStringList{}, outros, QStringList{c.direito}}) {
            const bool deve = direitos.contains(c.direito);
            SCOPED_TRACE(direitos.join(",").toStdString());
            EstadoVariaveis().ListaDireitos = direitos;
            dialogos.windowsRun.clear();
            mensagens->shown.clear();
            EXPECT_EQ(c.abrir(), deve);
            EXPECT_EQ(mensagens->saw("você não tem direito a usar essa função"), !deve);
        }
    }
}

} // namespace
