#!/usr/bin/python3
"""A client books on the booking page in a real headless browser and cancels
by its link, saving a screenshot of each page.

    navegador.py URL LARGURA ALTURA PASTA_CAPTURAS PREFIXO

Prints "CHAVE <key>" once the confirmation shows, waits for a line on its
standard input, then cancels and prints "CANCELADO"."""
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ec
from selenium.webdriver.support.ui import WebDriverWait

url, largura, altura, pasta, prefixo = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]

opcoes = webdriver.ChromeOptions()
for opcao in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--lang=pt-BR", f"--window-size={largura},{altura}", "--no-first-run"):
    opcoes.add_argument(opcao)
opcoes.binary_location = "/usr/bin/chromium"
navegador = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=opcoes)
navegador.set_page_load_timeout(30)
espera = WebDriverWait(navegador, 20)


def capturar(nome):
    # The whole page's height, so nothing below the fold is left out.
    altura_pagina = navegador.execute_script("return document.documentElement.scrollHeight")
    navegador.set_window_size(largura, max(altura, altura_pagina + 140))
    navegador.save_screenshot(f"{pasta}/{prefixo}-{nome}.png")
    navegador.set_window_size(largura, altura)


def sem_rolagem_lateral():
    sobra = navegador.execute_script(
        "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
    assert sobra <= 0, f"a página rola para o lado em {largura} px ({sobra} px a mais)"


try:
    navegador.get(url)
    espera.until(ec.presence_of_element_located((By.CSS_SELECTOR, "ul.opcoes a.opcao")))
    sem_rolagem_lateral()
    capturar("1-servicos")
    navegador.find_element(By.PARTIAL_LINK_TEXT, "Corte").click()

    espera.until(ec.presence_of_element_located((By.CSS_SELECTOR, "a[href^='/horarios']")))
    sem_rolagem_lateral()
    capturar("2-dias")
    navegador.find_elements(By.CSS_SELECTOR, "a[href^='/horarios']")[0].click()

    espera.until(ec.presence_of_element_located((By.CSS_SELECTOR, "ul.horarios a")))
    sem_rolagem_lateral()
    capturar("3-horarios")
    navegador.find_elements(By.CSS_SELECTOR, "ul.horarios a")[0].click()

    espera.until(ec.presence_of_element_located((By.ID, "nome")))
    consente = navegador.find_element(By.ID, "consente")
    assert not consente.is_selected(), "a caixa de lembretes vem marcada"
    # A wrong telephone first: the page says why and keeps what was typed.
    navegador.find_element(By.ID, "nome").send_keys("Beatriz do Navegador")
    navegador.find_element(By.ID, "telefone").send_keys("1234")
    navegador.find_element(By.CSS_SELECTOR, "button[type=submit]").click()
    espera.until(ec.presence_of_element_located((By.ID, "erro-telefone")))
    assert navegador.find_element(By.ID, "nome").get_attribute("value") == "Beatriz do Navegador"
    sem_rolagem_lateral()
    capturar("4-dados-com-erro")
    telefone = navegador.find_element(By.ID, "telefone")
    telefone.clear()
    telefone.send_keys(f"(11) 9{largura % 10000:04d}-{altura % 10000:04d}")
    navegador.find_element(By.ID, "consente").click()
    capturar("5-dados")
    navegador.find_element(By.CSS_SELECTOR, "button[type=submit]").click()

    espera.until(ec.text_to_be_present_in_element((By.TAG_NAME, "h2"), "Agendamento confirmado"))
    sem_rolagem_lateral()
    capturar("6-confirmacao")
    link = navegador.find_element(By.PARTIAL_LINK_TEXT, "cancelar este agendamento").get_attribute("href")
    print("CHAVE", link.rsplit("/", 1)[1], flush=True)
    sys.stdin.readline()

    navegador.get(link)
    espera.until(ec.presence_of_element_located((By.CSS_SELECTOR, "form[action='/cancelar'] button")))
    capturar("7-reserva")
    navegador.find_element(By.CSS_SELECTOR, "form[action='/cancelar'] button").click()
    espera.until(ec.text_to_be_present_in_element((By.CSS_SELECTOR, "p.aviso"), "foi cancelado"))
    capturar("8-cancelada")
    print("CANCELADO", flush=True)
finally:
    navegador.quit()
