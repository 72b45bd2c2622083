/*
 * Opens five registry windows one after another with all listed rights granted and measures each
 * against the room left on a small laptop screen. A window is found by comparing the top-level
 * widgets before and after AbrirJanela, then resized, measured and destroyed before the next one
 * opens.
 */
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/janelas_cadastros.h"
#include "support/zefra_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSet>

namespace {

// The registry windows on a laptop screen of 1366 by 768.
class TamanhoJanelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
};

} // namespace

TEST_F(TamanhoJanelasTest, CadaJanelaDeCadastroCabeNumaTelaDe1366Por768ComVariasLinhasNaLista)
{
    tabelas(SchemaTemplate::tables());
    // Every right of the master list, so that every page and button shows.
    QStringList direitos;
    static const QRegularExpression chave("\\{([^}]+)\\}");
    // Only lines with a key in braces grant a right; the text between the braces is stored in
    // lower case.
    for (const QString& linha : EstadoVariaveis().SenhaBase)
        if (const auto m = chave.match(linha); m.hasMatch())
            direitos << m.captured(1).toLower();
    EstadoVariaveis().ListaDireitos = direitos;
    NomeUsuario = "ANA";
    EmpresaUsuario = "LOJA";
    RegistrarJanelasCadastros();
    const QSize tela(1366, 768 - 40); // the screen less a panel and a title bar
    for (const char* nome : {"TCadastroCliente", "TCadastroFornecedor", "TCadastroVendedor", "TTabelaEmpresa",
                             "TTabelaDentista"}) {
        SCOPED_TRACE(nome);
        QSet<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            antes.insert(w);
        AbrirJanela(nome, nome);
        QWidget* janela = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible())
                janela = w;
        ASSERT_TRUE(janela);
        // In each direction the larger of the layout's hint and the explicitly set minimum counts,
        // since either can keep the window from shrinking.
        const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
        EXPECT_LE(minimo.width(), tela.width());
        EXPECT_LE(minimo.height(), tela.height());
        janela->resize(tela);
        // Lets pending layout and resize events run, so the sizes read below belong to the new
        // window size.
        QCoreApplication::processEvents();
        if (auto* lista = janela->findChild<ctrlTDBGrid*>("DbgPrincipal")) {
            const int linhas =
                lista->viewport()->height() / std::max(1, lista->verticalHeader()->defaultSectionSize());
            EXPECT_GE(linhas, 5) << "the record list shows several rows";
        }
        // Every button the window shows lies inside it; those of the pages scroll into view.
        const QWidget* rolagem = janela->findChild<QWidget*>("RolagemPaginas");
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(janela) && b->window() == janela && !(rolagem && rolagem->isAncestorOf(b))) {
                // The button's corner is mapped to window coordinates, and only its centre has to
                // lie inside, so a slight overlap at the edge passes.
                const QRect r(b->mapTo(janela, QPoint(0, 0)), b->size());
                EXPECT_TRUE(QRect(QPoint(0, 0), tela).contains(r.center()))
                    << b->objectName().toStdString() << " " << b->text().toStdString();
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w)) {
                w->hide();
                w->deleteLater();
            }
        // deleteLater only queues the deletion; sending these events destroys the window now,
        // before the next snapshot is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
