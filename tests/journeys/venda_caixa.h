#pragma once

#include "compra.h"

#include "admin/ui/configuracao_global.h"
#include "checkout/ui/tela_caixa.h"
#include "checkout/ui/validade_tela.h"
#include "core/session/globais.h"
#include "fiscal/dfe/ui/certificado_digital.h"
#include "payment/ui/tela_pagamento.h"
#include "payment/ui/troco_dialogo.h"
#include "platform/sql/clock.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "products/ui/registry/estoque_cadastro.h"
#include "registries/ui/companies/tabela_empresa.h"
#include "shell/main/frame_menu.h"
#include "shell/main/menu_principal.h"
#include "support/certificados_teste.h"
#include "support/fila_captura.h"
#include "support/leitura_impressos.h"
#include "support/widgets/digitar_grade.h"
#include "tables/ui/tabelas_admin.h"
#include "till/ui/consumidor_telas.h"
#include "till/ui/dinheiro_caixa.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <iostream>
#include <utility>

// A sale at the cash desk: the shop of journey 1 registers a controlled medicine on the product
// screen, buys its batch by the supplier's XML, registers a customer with a CPF; the cashier opens
// the till, sells the medicine by its bar code with the retained prescription, is paid in cash and
// card, and the NFC-e is authorised and printed.
class VendaCaixaTest : public CompraTest
{
protected:
    static constexpr const char* Barra = "7891000315507";

    // The button of that name in an area of the main menu, shown and enabled, or a failure.
    QToolButton* botaoDoMenu(const QString& area, const QString& botao)
    {
        const auto itens = janela()->MenuErp->findItems(area, Qt::MatchExactly);
        if (itens.size() != 1)
            return nullptr;
        janela()->MenuErp->setCurrentItem(itens.first());
        auto* frame = qobject_cast<TFrameMenu*>(janela()->FrameModulo());
        if (!frame)
            return nullptr;
        for (QToolButton* b : frame->Botoes)
            if (b->objectName() == botao && b->isVisible() && b->isEnabled())
                return b;
        return nullptr;
    }
    // Types into a column of the grid's current row as a clerk does.
    static void digitarNaLinha(QTableView* grade, const char* campo, const QString& texto,
                               Qt::Key fim = Qt::Key_Tab)
    {
        auto* modelo = qobject_cast<DatasetModel*>(grade->model());
        ASSERT_TRUE(modelo);
        int coluna = -1;
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->fieldIndex(c) >= 0 &&
                modelo->dataset().field(modelo->fieldIndex(c)).name().compare(campo, Qt::CaseInsensitive) ==
                    0)
                coluna = c;
        ASSERT_GE(coluna, 0) << campo;
        grade->setFocus();
        grade->setCurrentIndex(modelo->index(std::max(0, modelo->dataset().recNo() - 1), coluna));
        // The first key opens the cell's box; the rest goes into it.
        DigitarNaGrade(grade, texto.left(1));
        QLineEdit* caixaAberta = nullptr;
        for (QLineEdit* e : grade->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                caixaAberta = e;
        ASSERT_TRUE(caixaAberta) << "the cell " << campo << " opened no box";
        QTest::keyClicks(caixaAberta, texto.mid(1));
        if (fim != Qt::Key_unknown)
            QTest::keyClick(caixaAberta, fim);
    }
    void TearDown() override
    {
        Clock::setInstant(false);
        CompraTest::TearDown();
    }
    static QString ExtrairEntre(const QString& texto, const QString& abre, const QString& fecha)
    {
        const qsizetype i = texto.indexOf(abre);
        const qsizetype f = i < 0 ? -1 : texto.indexOf(fecha, i + abre.size());
        return f < 0 ? QString() : texto.mid(i + abre.size(), f - i - abre.size());
    }
    FilaCaptura fila;
    QPointer<TBalcao> caixa;
    // A journey that stands on this sale changes the day before its payment (the authority's
    // answers), and then checks the note and its receipt with its own steps.
    std::function<void(Jornada&)> antesDoPagamento;
    bool conferirNotaAutorizada = true;

    // Types into a field of the product screen as a clerk does: its page shown, the field entered;
    // a coded field opens its drop-down list, which takes what is typed.
    void digitarCampo(TEstoqueCadastro& t, const char* pagina, const char* coluna, const QString& texto,
                      bool novoNaLista = false)
    {
        QLineEdit* e = t.campo(coluna);
        ASSERT_TRUE(e) << coluna;
        if (QWidget* p = t.pagina(pagina))
            t.Pagina->setCurrentWidget(p);
        QCoreApplication::processEvents();
        e->setFocus();
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &foco);
        QCoreApplication::processEvents();
        if (F3ComboSql && F3ComboSql->isVisible()) {
            QTest::keyClicks(F3ComboSql->EditF2, texto);
            // A code the list does not hold yet (the NCM table of a new shop is empty): kept.
            if (novoNaLista)
                mensagens->answer("SIM");
            QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
            QCoreApplication::processEvents();
            return;
        }
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }

    void vender(Jornada& j)
    {
        abrirLojaNova(j);
        j.passo("o supervisor volta", [&] {
            sair();
            entrar(Supervisor, SenhaSupervisor);
            ASSERT_EQ(NomeUsuario.toUpper(), Supervisor);
        });
        j.passo("o medicamento controlado pela tela de estoque", [&] {
            auto* t =
                qobject_cast<TEstoqueCadastro*>(abrirPeloMenu("Estoque", "BtEstoque", "TEstoqueCadastro"));
            ASSERT_TRUE(t);
            ctrlTDBGrid* lista = t->DbgPrincipal;
            const auto nome = [lista](int coluna) { return lista->nomeCampo(coluna); };
            QTest::mouseClick(t->BtIncluir, Qt::LeftButton);
            ASSERT_EQ(t->principal().state(), Dataset::State::Insert);
            // The registry suggests the next code; the description is typed in the list.
            codigo = t->principal().fieldByName("codigo").asString();
            EXPECT_FALSE(codigo.isEmpty());
            ASSERT_TRUE(EnterAteColuna(lista, "descricao", nome));
            DigitarNaGrade(lista, "CLONAZEPAM 2MG 30 COMPRIMIDOS");
            TeclaNaGrade(lista, Qt::Key_Return);
            EXPECT_EQ(t->principal().fieldByName("descricao").asString(), "CLONAZEPAM 2MG 30 COMPRIMIDOS");
            digitarCampo(*t, "PgPrincipal", "unidade", "cx");
            digitarCampo(*t, "PgPrincipal", "precovenda", "18.9");
            digitarCampo(*t, "PgPrincipal", "codigofornecedor", Barra);
            digitarCampo(*t, "PgFiscal", "ncm", "30049099", true);
            // ICMS charged before by substitution, on the NF-e and on the consumer's note.
            digitarCampo(*t, "PgFiscal", "tributaria", "060");
            digitarCampo(*t, "PgNfce", "tributariaconsumidor", "060");
            digitarCampo(*t, "PgFiscal", "piscst", "49");
            digitarCampo(*t, "PgFiscal", "cofcst", "49");
            digitarCampo(*t, "PgZefra", "sngpc", "T");
            const int antes = mensagens->count();
            QTest::mouseClick(t->BtGravar, Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            EXPECT_EQ(
                value(
                    "select concat_ws('|',empresa,descricao,unidade,round(precovenda,2),ncm,codigofornecedor,"
                    "tributaria,tributariaconsumidor,piscst,cofcst,sngpc) from estoque where codigo='" +
                    codigo + "'"),
                empresa + "|CLONAZEPAM 2MG 30 COMPRIMIDOS|CX|18.90|30049099|" + Barra + "|060|060|49|49|T");
            t->close();
        });
        j.passo("o lote controlado chega pelo XML do fornecedor", [&] {
            lancarCompra(1520, [&](TFormAssociaCod& f) {
                ASSERT_EQ(f.DbGridProdutos->rowCount(), 1);
                // The note's EAN is the product's bar code: the registry's product is found.
                EXPECT_EQ(celula(f, 0, "codigo"), codigo);
                QTest::mouseClick(f.BtConcluir, Qt::LeftButton);
                EXPECT_EQ(f.Estado, "SIGA");
            });
            EXPECT_TRUE(
                mensagens->saw("Arquivo XML incluido no movimento de estoque/Compra com o número [CP-"))
                << mensagensDesde(0).join("\n").toStdString();
            EXPECT_EQ(value("select round(saldo,0) from estoque where codigo='" + codigo + "'"), "3");
            EXPECT_EQ(
                value("select concat_ws('|',lote,validade,round(saldo,0)) from validade where codigo='" +
                      codigo + "'"),
                "L0|2026-12-31|3");
            if (auto* movimento = janelaAberta("TEstoqueSaida"))
                movimento->close();
        });
        j.passo("o caixa desta máquina emite a NFC-e e imprime na sua fila", [&] {
            ASSERT_TRUE(fila.criar(QString("Caixa_%1").arg(QCoreApplication::applicationPid())));
            dialogos.whenOpened<TConfiguracaoGlobal>([&](TConfiguracaoGlobal& tela) {
                ASSERT_TRUE(tela.MostrarArea("Frente de Caixa"));
                auto* perfil = qobject_cast<QComboBox*>(tela.Controle("configgrl", "modelodocfiscalcx"));
                auto* impressora =
                    qobject_cast<QComboBox*>(tela.Controle("configgrl", "impressoranotaconsumidor"));
                ASSERT_TRUE(perfil && impressora);
                EXPECT_EQ(perfil->currentText(), "NFCe") << "a new cash desk issues the NFC-e";
                const int indice = impressora->findText(fila.nome);
                ASSERT_GE(indice, 0) << "the cash desk does not offer the shop's printer";
                impressora->setCurrentIndex(indice);
                emit impressora->activated(indice);
                // The defaults every note of the shop takes: the CFOP of a sale of goods under
                // substitution, the PIS, COFINS and IPI situations.
                ASSERT_TRUE(tela.MostrarArea("Nota Fiscal eletrônica e Consumidor"));
                for (const auto& [coluna, texto] :
                     {std::pair<const char*, const char*>{"caixacfopnfcecab", "5405"},
                      {"cstipi", "53"},
                      {"cstpis", "49"},
                      {"cstcofins", "49"}}) {
                    auto* campo = qobject_cast<QLineEdit*>(tela.Controle("configgeral", coluna));
                    ASSERT_TRUE(campo) << coluna;
                    campo->setFocus();
                    campo->selectAll();
                    QTest::keyClicks(campo, texto);
                    QTest::keyClick(campo, Qt::Key_Tab);
                }
                ASSERT_TRUE(tela.MostrarArea("Micro Local"));
                QTreeWidget* arvore = tela.Arvore("Micro Local");
                ASSERT_TRUE(arvore);
                const auto nfce =
                    arvore->findItems("emitirnfcefinalvenda", Qt::MatchContains | Qt::MatchRecursive);
                ASSERT_EQ(nfce.size(), 1);
                tela.AlternarFlag(nfce.first());
                ASSERT_TRUE(tela.MostrarArea("TEF"));
                auto* tef = qobject_cast<QComboBox*>(tela.Controle("configgrl", "tipotef"));
                ASSERT_TRUE(tef);
                tef->setCurrentIndex(tef->findText("TefDial"));
                emit tef->activated(tef->currentIndex());
                tela.GravarConfigClick();
                EXPECT_TRUE(mensagens->saw("Alterações Gravadas !!!"));
                tela.accept();
            });
            QTest::mouseClick(botaoDoMenu("Utilitários", "BtConfig"), Qt::LeftButton);
            EXPECT_EQ(value("select concat_ws('|',modelodocfiscalcx,impressoranotaconsumidor,tipotef) from "
                            "configgrla0"),
                      "NFCe|" + fila.nome + "|TefDial");
            EXPECT_EQ(
                value("select concat_ws('|',caixacfopnfcecab,cstipi,cstpis,cstcofins) from configgeral"),
                "5405|53|49|49");
        });
        j.passo("a cidade da loja com o seu código nacional", [&] {
            dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& t) {
                QTest::mouseClick(t.BtIncluir, Qt::LeftButton);
                digitarNaLinha(t.Grid1, "cidade", "SAO PAULO");
                digitarNaLinha(t.Grid1, "cidadecodigo", "3550308", Qt::Key_Return);
                QTest::mouseClick(t.BtGravar, Qt::LeftButton);
                t.close();
            });
            QTest::mouseClick(botaoDoMenu("Tabelas", "Cidade"), Qt::LeftButton);
            EXPECT_EQ(value("select cidade from cidade where cidadecodigo='3550308'"), "Sao Paulo");
        });
        j.passo("o regime normal da empresa na NFC-e", [&] {
            auto* tela = qobject_cast<TTabelaEmpresa*>(abrirPeloMenu("Tabelas", "Empresa", "TTabelaEmpresa"));
            ASSERT_TRUE(tela);
            // The shop sells under the normal regime (its products' ICMS situations say so).
            dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
                d.PgConfig->setCurrentWidget(d.PgNFCe.pagina);
                d.PgNFCe.crt->setCurrentIndex(2);
                QTest::mouseClick(d.PgNFCe.salvar, Qt::LeftButton);
                d.accept();
            });
            const int antes = mensagens->count();
            QTest::mouseClick(tela->findChild<QPushButton*>("BtCertificado"), Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            EXPECT_EQ(value("select c.crt from configfiscal c join empresa e on e.recno=c.id_empresa where "
                            "e.descricao='" +
                            empresa + "'"),
                      "3");
            tela->close();
        });
        j.passo("a cadeia das autoridades ao lado do programa", [&] {
            // The administrator puts the chain of the authorities' certificates beside the program,
            // as the services table: here the test CA, which signed the stand-in's.
            const QString cadeia = CaminhoSistema("ZEDiNFeCAs.pem");
            QFile::remove(cadeia);
            ASSERT_TRUE(QFile::copy(CertificadosTeste::Obter().ca, cadeia));
        });
        j.passo("o caixa abre o caixa com o troco do dia", [&] {
            // The program's waits (the authority's, the printer's) go by the test clock.
            Clock::setInstant(true);
            sair();
            entrar(Caixa, SenhaCaixa);
            ASSERT_EQ(NomeUsuario.toUpper(), Caixa);
            dialogos.whenOpened<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro& d) {
                EXPECT_EQ(d.LbRecebimento->text(), "Saldo Inicial Caixa");
                // The window opens on its amount: typed at once, it replaces the "0,00".
                QTest::keyClicks(d.ValorReceber, "100,00");
                QTest::mouseClick(d.BtSiga, Qt::LeftButton);
            });
            // "... pode informar o valor inicial de abertura do caixa ... Gostaria de Informar esse
            // valor?", then "Confirma Recebimento de (100,00) Finalidade (CAIXA INICIAL) ?"
            mensagens->answer("SIM");
            mensagens->answer("SIM");
            const int antes = mensagens->count();
            caixa = qobject_cast<TBalcao*>(abrirPeloMenu("Zefra", "ImMenuCaixa", "TBalcao"));
            ASSERT_TRUE(caixa);
            // Nothing the sale's NFC-e needs is missing any more: the cash desk does not say so.
            for (const QString& m : mensagensDesde(antes))
                EXPECT_FALSE(m.contains("ainda não pode emitir a NFC-e")) << m.toStdString();
            // The opening amount is the till's first entry.
            EXPECT_EQ(value("select round(sum(valor),2) from caixa"), "100.00");
        });
        j.passo("a venda do medicamento pelo código de barras", [&] {
            // A controlled medicine asks for its batch: the one the purchase brought.
            dialogos.whenOpened<TGeralValidade>([&](TGeralValidade& d) {
                ASSERT_EQ(d.lotes().recordCount(), 1);
                EXPECT_EQ(d.lotes().fieldByName("lote").asString(), "L0");
                d.lotes().first();
                d.EfetivaTransferencia();
            });
            const int antes = mensagens->count();
            QTest::keyClicks(caixa->DEntrada, Barra);
            QTest::keyClick(caixa->DEntrada, Qt::Key_Return);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            EXPECT_EQ(caixa->TotalDisplay->text(), "18,90");
            EXPECT_EQ(caixa->PnProduto->text(), "  CLONAZEPAM 2MG 30 COMPRIMIDOS x 1 = 18,90");
        });
        if (antesDoPagamento)
            antesDoPagamento(j);
        j.passo("o pagamento em dinheiro com troco", [&] {
            QString troco;
            dialogos.whenOpened<TGeralTroco>([&](TGeralTroco& d) {
                troco = d.PnLbTroco->text();
                QTest::mouseClick(d.TrocoOk, Qt::LeftButton);
            });
            // The consumer's CPF for the note, typed at the cash desk's prompt.
            mensagens->answer("SIM");
            dialogos.whenOpened<TCaixaGeralNotaPaulista>([&](TCaixaGeralNotaPaulista& d) {
                QTest::keyClicks(d.DbCpf, "529.982.247-25");
                QTest::keyClick(d.DbCpf, Qt::Key_Return);
                QTest::keyClicks(d.DbNome, "MARIA DA SILVA");
                QTest::keyClick(d.DbNome, Qt::Key_Return);
            });
            // "deseja imprimir A4 ?": the receipt is the NFC-e's.
            mensagens->answer("NAO");
            dialogos.whenOpened<TCxPagamento>([&](TCxPagamento& tela) {
                EXPECT_EQ(tela.ValorTotal->text(), "Total R$ 18,90");
                tela.Valor[0]->setFocus();
                tela.Valor[0]->selectAll();
                QTest::keyClicks(tela.Valor[0], "20,00");
                QTest::keyClick(&tela, Qt::Key_F2);
            });
            QTest::keyClick(caixa, Qt::Key_F5);
            EXPECT_EQ(troco, "R$ 1,10");
            EXPECT_EQ(value("select concat_ws('|',numero,round(total,2),vendedor) from venda where numero "
                            "like 'VN-%'"),
                      "VN-00000001/a0|18.90|Caio Lima");
            EXPECT_EQ(
                value(
                    "select concat_ws('|',codigo,round(qtde,0),round(precovenda,2),round(total,2),lote) from "
                    "vendadet where numero='VN-00000001/a0'"),
                codigo + "|1|18.90|18.90|L0");
            EXPECT_EQ(caixa->PnProduto->text(), "  Caixa Livre");
        });
        if (!conferirNotaAutorizada)
            return;
        j.passo("a NFC-e autorizada e o seu recibo na fila do caixa", [&] {
            const QString chave = value("select left(danfe,44) from danfe where numero='VN-00000001/a0' and "
                                        "tiponfcnfe='NFC' and autorizacao='Autorizado'");
            ASSERT_EQ(chave.size(), 44) << "the sale's NFC-e is not authorised";
            EXPECT_TRUE(chave.startsWith("35")) << "the shop's state";
            const QString xml =
                value("select convert(xmlx using utf8mb4) from danfe where numero='VN-00000001/a0'");
            EXPECT_TRUE(xml.contains("<CPF>52998224725</CPF>")) << "the consumer's CPF";
            EXPECT_TRUE(xml.contains("<vNF>18.90</vNF>"));
            const QString qr = ExtrairEntre(xml, "<qrCode>", "</qrCode>")
                                   .remove("<![CDATA[")
                                   .remove("]]>")
                                   .replace("&amp;", "&");
            ASSERT_FALSE(qr.isEmpty());
            const QByteArray impresso = fila.trabalho();
            ASSERT_FALSE(impresso.isEmpty()) << "nothing reached the cash desk's printer";
            const QString arquivo = GravarArquivo(pastaNotas.path(), "recibo.pdf", impresso);
            QString agrupada;
            for (int i = 0; i < 44; i += 4)
                agrupada += (i ? " " : "") + chave.mid(i, 4);
            const QString texto = TextoCorridoDoPdf(arquivo);
            EXPECT_TRUE(texto.contains(agrupada)) << texto.toStdString();
            EXPECT_TRUE(texto.contains("CLONAZEPAM 2MG 30 COMPRIMIDOS")) << texto.toStdString();
            EXPECT_TRUE(texto.contains("VALOR TOTAL R$ 18,90")) << texto.toStdString();
            EXPECT_TRUE(texto.contains("CPF: 529.982.247-25")) << texto.toStdString();
            EXPECT_EQ(CodigosDoPdf(arquivo), QStringList{"QR-Code:" + qr});
        });
        j.passo("o estoque e o lote do medicamento baixados", [&] {
            EXPECT_EQ(value("select round(saldo,0) from estoque where codigo='" + codigo + "'"), "2");
            EXPECT_EQ(
                value("select round(saldo,0) from validade where codigo='" + codigo + "' and lote='L0'"),
                "2");
        });
    }
};
