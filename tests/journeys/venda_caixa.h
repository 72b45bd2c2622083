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
#include "simulador.h"
#include "support/certificados_teste.h"
#include "support/fila_captura.h"
#include "support/leitura_impressos.h"
#include "support/widgets/digitar_grade.h"
#include "tables/ui/tabelas_admin.h"
#include "till/ui/consumidor_telas.h"
#include "till/ui/dinheiro_caixa.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QApplication>
#include <QCheckBox>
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
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>

// A sale at the cash desk: the shop of journey 1 registers a controlled medicine on the product
// screen, buys its batch by the supplier's XML, registers a customer with a CPF; the cashier opens
// the till, sells the medicine by its bar code with the retained prescription, is paid in cash and
// card, and the NFC-e is authorised and printed.
class VendaCaixaTest : public CompraTest
{
protected:
    static constexpr const char* Barra = "7891000315507";

    // "deseja informar CPF / CNPJ do consumidor" answered yes, and the consumer's CPF and name
    // typed at the prompt that follows.
    void digitarCpfNaNota(const char* cpf, const char* nome)
    {
        mensagens->answer("SIM");
        dialogos.whenOpened<TCaixaGeralNotaPaulista>([cpf, nome](TCaixaGeralNotaPaulista& d) {
            QTest::keyClicks(d.DbCpf, cpf);
            QTest::keyClick(d.DbCpf, Qt::Key_Return);
            QTest::keyClicks(d.DbNome, nome);
            QTest::keyClick(d.DbNome, Qt::Key_Return);
        });
    }

    // A city typed in the cities table ("Tabelas" → "Cidade") with its national code, and the
    // name the table keeps for it.
    void cadastrarCidade(const char* cidade, const char* codigo, const char* gravada)
    {
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& t) {
            QTest::mouseClick(t.BtIncluir, Qt::LeftButton);
            digitarNaLinha(t.Grid1, "cidade", cidade);
            digitarNaLinha(t.Grid1, "cidadecodigo", codigo, Qt::Key_Return);
            QTest::mouseClick(t.BtGravar, Qt::LeftButton);
            t.close();
        });
        QTest::mouseClick(botaoDoMenu("Tabelas", "Cidade"), Qt::LeftButton);
        EXPECT_EQ(value(QString("select cidade from cidade where cidadecodigo='") + codigo + "'"), gravada);
    }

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
    // Picks an item of a coded column's drop-down list in the grid's current row (F2 opens it).
    static void escolherNaLinha(QTableView* grade, const char* campo, const QString& item)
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
        TeclaNaGrade(grade, Qt::Key_F2);
        auto* lista = qobject_cast<QComboBox*>(EditorAberto(grade));
        ASSERT_TRUE(lista) << campo << " drops no list down";
        const int indice = lista->findText(item);
        ASSERT_GE(indice, 0) << campo << " does not offer " << item.toStdString();
        lista->setCurrentIndex(indice);
        TeclaNaGrade(grade, Qt::Key_Tab);
    }
    void TearDown() override
    {
        gerenciadorCartoes.reset();
        CompraTest::TearDown();
    }
    static QString ExtrairEntre(const QString& texto, const QString& abre, const QString& fecha)
    {
        const qsizetype i = texto.indexOf(abre);
        const qsizetype f = i < 0 ? -1 : texto.indexOf(fecha, i + abre.size());
        return f < 0 ? QString() : texto.mid(i + abre.size(), f - i - abre.size());
    }
    // The program's waits (the authority's, the printer's) go by the test clock.
    ScopedClockMode relogio;
    FilaCaptura fila;
    QPointer<TBalcao> caixa;
    // A journey that stands on this sale changes the day before its payment (the authority's
    // answers), and then checks the note and its receipt with its own steps.
    std::function<void(Jornada&)> antesDoPagamento;
    bool conferirNotaAutorizada = true;
    // Journey 2 pays part of the sale by card, through the shop's card gateway program (the card
    // engine's stand-in, in a folder of the case); the journeys standing on this sale pay cash.
    bool pagarComCartao = false;
    QTemporaryDir pastaTef;
    std::unique_ptr<SimuladorTef> gerenciadorCartoes;

    // Types into a field of the product screen as a clerk does: its page shown, the field entered;
    // a coded field opens its drop-down list, which takes what is typed.
    void digitarCampo(TEstoqueCadastro& t, const char* pagina, const char* coluna, const QString& texto)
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
            // A code the list does not hold yet (the NCM table of a new shop is empty) stays in the
            // field without a question.
            QTest::keyClicks(F3ComboSql->EditF2, texto);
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
            digitarCampo(*t, "PgFiscal", "ncm", "30049099");
            // ICMS charged before by substitution, on the NF-e and on the consumer's note.
            digitarCampo(*t, "PgFiscal", "tributaria", "060");
            digitarCampo(*t, "PgNfce", "tributariaconsumidor", "060");
            digitarCampo(*t, "PgFiscal", "piscst", "49");
            digitarCampo(*t, "PgFiscal", "cofcst", "49");
            t->Pagina->setCurrentWidget(t->pagina("PgZefra"));
            auto* controlado = t->findChild<QCheckBox*>("Dbsngpc");
            ASSERT_TRUE(controlado);
            controlado->click();
            EXPECT_TRUE(controlado->isChecked());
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
        if (pagarComCartao)
            configurarCartao(j);
        j.passo("a cidade da loja com o seu código nacional",
                [&] { cadastrarCidade("SAO PAULO", "3550308", "Sao Paulo"); });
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
            // Nothing the sale's NFC-e needs is missing any more, and the machine's default
            // customer is the final consumer a new installation registers: the cash desk says
            // neither.
            for (const QString& m : mensagensDesde(antes)) {
                EXPECT_FALSE(m.contains("ainda não pode emitir a NFC-e")) << m.toStdString();
                EXPECT_FALSE(m.contains("não está cadastrado")) << m.toStdString();
            }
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
        j.passo(
            pagarComCartao ? "o pagamento em dinheiro com troco e com cartão"
                           : "o pagamento em dinheiro com troco",
            [&] {
                QString troco;
                dialogos.whenOpened<TGeralTroco>([&](TGeralTroco& d) {
                    troco = d.PnLbTroco->text();
                    QTest::mouseClick(d.TrocoOk, Qt::LeftButton);
                });
                // The consumer's CPF for the note, typed at the cash desk's prompt.
                digitarCpfNaNota("529.982.247-25", "MARIA DA SILVA");
                // "deseja imprimir A4 ?": the receipt is the NFC-e's.
                mensagens->answer("NAO");
                dialogos.whenOpened<TCxPagamento>([&](TCxPagamento& tela) {
                    EXPECT_EQ(tela.ValorTotal->text(), "Total R$ 18,90");
                    tela.Valor[0]->setFocus();
                    tela.Valor[0]->selectAll();
                    if (!pagarComCartao) {
                        QTest::keyClicks(tela.Valor[0], "20,00");
                        QTest::keyClick(&tela, Qt::Key_F2);
                        return;
                    }
                    // Fifteen in cash, the rest on the screen's second row; the card pays five.
                    QTest::keyClicks(tela.Valor[0], "15,00");
                    QTest::keyClick(tela.Valor[0], Qt::Key_Tab);
                    EXPECT_EQ(tela.Valor[1]->text(), "3,90");
                    const int cartao = tela.Forma[0]->findText("CARTAO VISA");
                    ASSERT_GE(cartao, 0) << "the payment screen does not offer the card";
                    tela.Forma[0]->setCurrentIndex(cartao);
                    tela.Valor[1]->setFocus();
                    tela.Valor[1]->selectAll();
                    QTest::keyClicks(tela.Valor[1], "5,00");
                    EXPECT_EQ(tela.LbTroco->text(), "Troco R$ 1,10");
                    QTest::keyClick(&tela, Qt::Key_F2);
                });
                const int antesDaVenda = mensagens->count();
                QTest::keyClick(caixa, Qt::Key_F5);
                EXPECT_EQ(troco, "R$ 1,10");
                if (pagarComCartao) {
                    for (const QString& m : mensagensDesde(antesDaVenda))
                        EXPECT_FALSE(m.contains("cartão") || m.contains("TEF") || m.contains("erro"))
                            << m.toStdString();
                }
                EXPECT_EQ(
                    value("select concat_ws('|',numero,round(total,2),vendedor) from venda where numero "
                          "like 'VN-%'"),
                    "VN-00000001/a0|18.90|Caio Lima");
                EXPECT_EQ(
                    value("select "
                          "concat_ws('|',codigo,round(qtde,0),round(precovenda,2),round(total,2),lote) from "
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
            // The cash is told as cash ("01"), never as some other form ("99").
            const QString pagamentos = ExtrairEntre(xml, "<pag>", "</pag>");
            EXPECT_TRUE(pagamentos.contains("<tPag>01</tPag><vPag>")) << pagamentos.toStdString();
            EXPECT_FALSE(pagamentos.contains("<tPag>99</tPag>")) << pagamentos.toStdString();
            // The change the payment screen gave back is the note's, out of the cash handed over.
            EXPECT_TRUE(pagamentos.contains("<vTroco>1.10</vTroco>")) << pagamentos.toStdString();
            const QString qr = ExtrairEntre(xml, "<qrCode>", "</qrCode>")
                                   .remove("<![CDATA[")
                                   .remove("]]>")
                                   .replace("&amp;", "&");
            ASSERT_FALSE(qr.isEmpty());
            // The card's receipt went to the same printer before: the note's is the PDF job.
            const QByteArray impresso =
                fila.esperarTrabalho([](const QByteArray& trabalho) { return trabalho.startsWith("%PDF"); });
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
        if (pagarComCartao)
            conferirCartao(j);
    }

    // The shop's card gateway program and the machine's card settings: the administrator writes
    // the gateway's files and program into the TEF settings file, and the supervisor points the
    // configuration screen at it and registers the card's form of payment with its network.
    void configurarCartao(Jornada& j)
    {
        j.passo("o gerenciador de cartões e o arquivo do TEF na configuração", [&] {
            ASSERT_TRUE(pastaTef.isValid());
            gerenciadorCartoes = std::make_unique<SimuladorTef>(pastaTef.filePath("gp"));
            const QString arquivo = pastaTef.filePath("tef_loja.ini");
            {
                QSettings ini(arquivo, QSettings::IniFormat);
                ini.setValue("TEF/PathBackup", pastaTef.filePath("backup"));
                ini.setValue("TEF_DIAL/ArqReq", gerenciadorCartoes->Requisicao());
                ini.setValue("TEF_DIAL/ArqTemp", gerenciadorCartoes->Temporario());
                ini.setValue("TEF_DIAL/ArqResp", gerenciadorCartoes->Resposta());
                ini.setValue("TEF_DIAL/ArqSTS", gerenciadorCartoes->Status());
                ini.setValue("TEF_DIAL/ArqLOG", pastaTef.filePath("TEF_DIAL.log"));
                ini.setValue("TEF_DIAL/GPExeName", ZEFRA_SIMULADOR_TEF);
                ini.setValue("TEF_DIAL/GPExeParams", gerenciadorCartoes->Roteiro());
                ini.sync();
            }
            // The gateway program is running, as at the shop: it approves the card on the VISA
            // network.
            gerenciadorCartoes->Iniciar("aprovada:VISA");
            dialogos.whenOpened<TConfiguracaoGlobal>([&](TConfiguracaoGlobal& tela) {
                ASSERT_TRUE(tela.MostrarArea("TEF"));
                auto* campo = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "arquivoconfiguracaotef"));
                auto* escolher = tela.findChild<QPushButton*>("BtArquivoTef");
                ASSERT_TRUE(campo && escolher);
                dialogos.answerFile(arquivo);
                const int antes = mensagens->count();
                QTest::mouseClick(escolher, Qt::LeftButton);
                EXPECT_EQ(campo->text(), arquivo);
                EXPECT_EQ(mensagensDesde(antes), QStringList());
                tela.GravarConfigClick();
                EXPECT_TRUE(mensagens->saw("Alterações Gravadas !!!"));
                tela.accept();
            });
            QTest::mouseClick(botaoDoMenu("Utilitários", "BtConfig"), Qt::LeftButton);
            EXPECT_EQ(value("select concat_ws('|',tipotef,arquivoconfiguracaotef) from configgrla0"),
                      "TefDial|" + arquivo);
        });
        j.passo("a forma de pagamento com cartão e a sua rede", [&] {
            // The tables' forms of payment open beside the menu, maximised.
            auto* t =
                qobject_cast<TTabelasAdmin*>(abrirPeloMenu("Tabelas", "FormaPagamento", "TTabelasAdmin"));
            ASSERT_TRUE(t);
            EXPECT_TRUE(t->windowTitle().contains("Forma de Pagamento")) << t->windowTitle().toStdString();
            QTest::mouseClick(t->BtIncluir, Qt::LeftButton);
            digitarNaLinha(t->Grid1, "descricao", "CARTAO VISA");
            escolherNaLinha(t->Grid1, "tipopagamento", "CRÉDITO");
            escolherNaLinha(t->Grid1, "tefredecartao", "VISA");
            digitarNaLinha(t->Grid1, "dias", "30", Qt::Key_Return);
            const int antes = mensagens->count();
            QTest::mouseClick(t->BtGravar, Qt::LeftButton);
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            t->close();
            EXPECT_EQ(value("select concat_ws('|',tipopagamento,tefredecartao,dias) from formapag where "
                            "descricao='CARTAO VISA'"),
                      "CRÉDITO|VISA|30");
        });
    }

    // The card of the sale: charged once, confirmed after the sale posted, its receipt printed on
    // the cash desk's printer and its receivable due in the form's 30 days under the card's NSU.
    void conferirCartao(Jornada& j)
    {
        j.passo("o cartão confirmado, o seu comprovante e o seu recebível", [&] {
            ASSERT_TRUE(gerenciadorCartoes);
            const QStringList pedidos = gerenciadorCartoes->Cabecalhos();
            EXPECT_EQ(pedidos.count("CRT"), 1) << pedidos.join(',').toStdString();
            EXPECT_EQ(pedidos.count("CNF"), 1) << pedidos.join(',').toStdString();
            EXPECT_EQ(pedidos.count("NCN") + pedidos.count("CNC"), 0) << pedidos.join(',').toStdString();
            EXPECT_EQ(value("select concat_ws('|',numerodocumento,round(valorprevisto,2),datapagamento is "
                            "null,datavencimento=date_add(datadocumento,interval 30 day)) from recpag where "
                            "documento like 'VN-00000001/a0%' and formapagamento='CARTAO VISA'"),
                      "100001|5.00|1|1");
            EXPECT_EQ(value("select round(sum(valorprevisto),2) from recpag where documento like "
                            "'VN-00000001/a0%' and formapagamento='DINHEIRO'"),
                      "13.90");
            QByteArray comprovante;
            for (const QByteArray& trabalho : fila.trabalhos())
                if (!trabalho.startsWith("%PDF"))
                    comprovante += trabalho;
            EXPECT_TRUE(comprovante.contains("VN-00000001/a0")) << comprovante.toStdString();
            EXPECT_TRUE(comprovante.contains("VISA COMPROVANTE")) << comprovante.toStdString();
            EXPECT_TRUE(comprovante.contains("NSU 100001")) << comprovante.toStdString();
            // The note tells the card apart from the cash: an integrated credit card with its
            // network's flag and the NSU as its authorisation, beside the cash handed over and its
            // change.
            const QString xml =
                value("select convert(xmlx using utf8mb4) from danfe where numero='VN-00000001/a0'");
            const QString pagamentos = ExtrairEntre(xml, "<pag>", "</pag>");
            for (const char* parte : {"<vPag>15.00</vPag></detPag>", "<vTroco>1.10</vTroco>",
                                      "<tPag>03</tPag><vPag>5.00</vPag><card>", "<tpIntegra>1</tpIntegra>",
                                      "<tBand>01</tBand>", "<cAut>100001</cAut>"})
                EXPECT_TRUE(pagamentos.contains(parte)) << parte << " in " << pagamentos.toStdString();
            // Nothing is left pending at the gateway for the next start.
            EXPECT_TRUE(QDir(pastaTef.filePath("backup")).entryList({"*.tef"}).isEmpty());
        });
    }
};
